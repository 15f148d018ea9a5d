// The scene's aircraft pool: every squad, hangar and flag roll takes aircraft from it, and
// every hit, dive end and killer volume returns them, reset and optionally with an explosion.
// Registers in the creation step; copies are made in its start step, before the squad's.
#pragma once

#include "aircraft/generic_object_pool.h"
#include "aircraft/plane_aircraft.h"
#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/event.h"

class PlanePool : public GenericObjectPool<PlaneAirCraft> {
public:
    // Fills the pool before the squad, hangars and flag rolls take from it in their start steps
    // (its entry in base/execution_order.h sits after kDamageNumberManager).
    static constexpr int kExecutionOrder = ExecutionOrder::kPlanePool;

    // The sound's hook: raised each time an aircraft comes back with an explosion (it hit
    // something or ended its dive).
    static inline platform::Event<> onAirCraftExploded;

    static PlanePool* Instance() { return SingletonSlot<PlanePool>::Get(); }

    // Explosion copies made in the start step and reused (each parks itself when it has
    // played): as many as may play at once when the squad fires at the end road's targets.
    int explosionCopies = 16;

    // A second pool destroys itself (the component only) and leaves the first one serving.
    void Awake() override;
    // Only the registered pool makes copies (aircraft and explosions); a duplicate is on its way
    // out.
    void Start() override;

    PlaneAirCraft* GetFromPool() override { return GenericObjectPool::GetFromPool(); }
    // Explosion (on request) where the aircraft is, then back under the pool: damage 0, spawn
    // state, collider and trail off, its flight tweens stopped.
    void ReturnToPool(PlaneAirCraft* item, bool isExplode) override;

private:
    static const platform::GameObject* ExplosionEffect();
    void Explode(const PlaneAirCraft& item) const;
};
