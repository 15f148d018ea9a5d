// A straight-flying projectile for the object-pool package: it flies along its own forward
// axis from its spawn point for the fire range taken at spawn, then despawns itself. Update
// phase; leans on the PlayerController's fire range and the pool package.
#pragma once

#include "aircraft/pool_package.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class ProjectileController : public platform::Component, public IPoolable {
public:
    float speed = 0;
    bool isMovable = false;
    platform::Vec3 startPos{0, 0, 0};
    float distance = 0;

    float Power() const { return power_; }
    void SetPower(float value) { power_ = value; }

    void OnSpawn() override;
    void OnDespawn() override;
    void Update() override;

private:
    float power_ = 1;
};
