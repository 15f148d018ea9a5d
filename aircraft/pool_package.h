// The object-pool package: spawners that reuse copies of one template, telling the copy's
// components when they are spawned and despawned. Engine-independent in what a pooled
// component sees (the IPoolable notifications); called by game code at any time.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

// What a pooled component hears: OnSpawn when its copy is handed out, OnDespawn when it goes
// back. Every IPoolable component on the copy's root object is told.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

// A spawner of copies of `prefab`; `preload` copies are made in its start step.
class SpawnPool : public platform::Component {
public:
    platform::Prefab prefab;
    int preload = 0;

    void Start() override;

    // An idle copy (or a new one) at this pose, active, after its OnSpawn notifications.
    platform::GameObject* Spawn(const platform::Vec3& position, const platform::Quat& rotation);
    // Takes a copy of this pool back: OnDespawn notifications, then inactive and idle. A copy
    // that is already idle is left alone.
    void Despawn(platform::GameObject* clone);
    // Despawns a copy through the pool that made it; an object no pool made is destroyed.
    static void DespawnSelf(platform::GameObject* clone);

    int IdleCount() const { return static_cast<int>(idle_.size()); }

private:
    platform::GameObject* MakeCopy();
    // Oldest first; a vector keeps its storage through the pool's turnover, where a deque
    // would free and take blocks.
    std::vector<platform::Ref<platform::GameObject>> idle_;
};

// Marks a copy with the pool that made it, so the copy can despawn itself.
class SpawnedBy : public platform::Component {
public:
    platform::Ref<SpawnPool> pool;
};
