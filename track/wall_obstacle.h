// A wall the runner bumps into several times: each bump throws the runner rig back 3 units, and
// the bump that uses up its health makes it fall over, after which the runner passes it.
// Physics phase (trigger enter); leans on the id-based tween system and the wall's animator.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

class WallObstacle : public platform::Component {
public:
    static constexpr float kThrowBackDistance = 3.0f;
    static constexpr float kThrowBackSeconds = 0.25f;

    // The sound's hook: raised each time the runner bumps into a standing wall.
    static inline platform::Event<> onWallBumped;

    std::int32_t health = 0;
    std::int32_t currentHealth = 0;
    bool isObsDisabled = false;
    platform::Ref<platform::Animator> animator;
    // The animator's id of the "Fall" trigger, interned once for the class.
    static const std::int32_t Fall;

    WallObstacle();
    WallObstacle(const WallObstacle& other);
    ~WallObstacle() override;

    void OnTriggerEnter(platform::Collider& other) override;

private:
    static void ThrowBack(platform::Transform& rig);
};
