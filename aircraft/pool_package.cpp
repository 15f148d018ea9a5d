// Spawn and despawn of pooled copies with their notifications.
#include "aircraft/pool_package.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// Hands out copies of one prefab and takes them back, making a new copy only when no idle one is
// left. Start fills idle_ with inactive copies, Spawn takes from its front and Despawn returns to
// its back. The SpawnedBy mark added by MakeCopy lets DespawnSelf find the owning pool from the
// copy alone.
template <class F>
void ForEachPoolable(platform::GameObject& object, F&& f) {
    for (IPoolable* p : object.GetComponents<IPoolable>()) f(*p);
}

}  // namespace

void SpawnPool::Start() {
    for (int i = 0; i < preload; ++i) {
        platform::GameObject* copy = MakeCopy();
        if (copy == nullptr)
            return;
        copy->SetActive(false);
        idle_.push_back(copy);
    }
}

platform::GameObject* SpawnPool::MakeCopy() {
    platform::GameObject* copy = platform::Instantiate(prefab, transform());
    if (copy == nullptr)
        return nullptr;
    copy->AddComponent<SpawnedBy>()->pool = this;
    return copy;
}

platform::GameObject* SpawnPool::Spawn(const platform::Vec3& position,
                                       const platform::Quat& rotation) {
    platform::GameObject* copy = nullptr;
    while (copy == nullptr && !idle_.empty()) {
        // An idle copy destroyed in the meantime reads as null; it is dropped and the next one
        // tried.
        copy = idle_.front().Get();
        idle_.erase(idle_.begin());
    }
    if (copy == nullptr)
        copy = MakeCopy();
    if (copy == nullptr)
        return nullptr;
    // The pose comes before OnSpawn because listeners read it there, as ProjectileController does
    // for its start position.
    copy->transform()->SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    ForEachPoolable(*copy, [](IPoolable& p) { p.OnSpawn(); });
    return copy;
}

void SpawnPool::Despawn(platform::GameObject* clone) {
    if (clone == nullptr)
        return;
    // Queuing a copy twice would let two Spawn calls hand out the same object.
    const bool idle =
        std::any_of(idle_.begin(), idle_.end(), [clone](const auto& r) { return r == clone; });
    if (idle)
        return;
    ForEachPoolable(*clone, [](IPoolable& p) { p.OnDespawn(); });
    clone->SetActive(false);
    clone->transform()->SetParent(transform(), true);
    idle_.push_back(clone);
}

void SpawnPool::DespawnSelf(platform::GameObject* clone) {
    if (clone == nullptr)
        return;
    const SpawnedBy* mark = clone->GetComponent<SpawnedBy>();
    SpawnPool* pool = mark != nullptr ? mark->pool.Get() : nullptr;
    if (pool != nullptr) {
        pool->Despawn(clone);
    } else {
        platform::Destroy(clone);
    }
}
