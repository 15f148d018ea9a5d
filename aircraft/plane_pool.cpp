// Aircraft pool registration and the reset on return.
#include "aircraft/plane_pool.h"

#include "aircraft/state_controller.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

void PlanePool::Awake() {
    SingletonSlot<PlanePool>::ClaimFirst(this, *this, SingletonDuplicate::DestroysComponent);
}

void PlanePool::Start() {
    if (Instance() != this)
        return;
    GenericObjectPool::Start();
    if (const platform::GameObject* effect = ExplosionEffect())
        platform::Engine::Current().PrepareParked(*effect, explosionCopies);
}

const platform::GameObject* PlanePool::ExplosionEffect() {
    const GameManager* game = GameManager::Instance();
    return game ? game->aircraftExplosionEffect.Get() : nullptr;
}

void PlanePool::ReturnToPool(PlaneAirCraft* item, bool isExplode) {
    if (item == nullptr || IsIdle(item))
        return;
    if (isExplode) {
        Explode(*item);
        onAirCraftExploded.Invoke();
    }
    platform::Transform* t = item->transform();
    t->SetParent(transform(), true);
    // A take-off path or a dive still running would keep steering the copy after it has been
    // handed out again; its movement ends here, before the spawn pop starts.
    platform::Tweens::Kill(t);
    item->SetDamage(0);
    if (auto* states = item->StateController())
        states->ChangeState(states->SpawnState);
    item->SetColliderEnabled(false);
    item->SetTrailEnabled(false);
    GenericObjectPool::ReturnToPool(item, isExplode);
}

void PlanePool::Explode(const PlaneAirCraft& item) const {
    const platform::GameObject* effect = ExplosionEffect();
    if (effect == nullptr)
        return;
    // A parked copy when one is idle: the effect parks itself when it has played.
    platform::InstantiatePooled(*effect, item.transform()->position(), platform::Quat(1, 0, 0, 0));
}
