// Silent return of aircraft that fly past everything.
#include "aircraft/plane_killer.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

// Returns an entering aircraft to the pool without an explosion, and ignores colliders that have
// no PlaneAirCraft.
void PlaneKiller::OnTriggerEnter(platform::Collider& other) {
    auto* plane = other.GetComponent<PlaneAirCraft>();
    PlanePool* pool = PlanePool::Instance();
    if (plane != nullptr && pool != nullptr)
        pool->ReturnToPool(plane, false);
}
