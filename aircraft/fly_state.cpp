// Straight flight, the range test and the dive. The range is the fire range at entry, so a
// later change of it does not reach aircraft already in the air.
#include "aircraft/fly_state.h"

#include <array>

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/state_controller.h"
#include "core/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace Dev::Scripts::States::AirCraftStates {

// Moves the aircraft forward each frame until it is past its range, then leaves the movement to a
// path tween whose completion returns it to the pool with an explosion. hasDead separates the two
// phases: the dive sets it, which stops both the straight flight and a second dive, and entry and
// exit clear it so that a reused aircraft flies again.
void FlyState::OnEnter(StateController& controller) {
    hasDead = false;
    platform::Transform* t = controller.transform();
    startPos = t->position();
    const PlayerController* player = PlayerController::Instance();
    // Without a player the range is 0, so the dive starts once z exceeds its entry value.
    distance = player != nullptr ? player->FireRange() : 0.0f;
    planeAirCraft = controller.GetComponent<PlaneAirCraft>();
    if (auto* plane = planeAirCraft.Get())
        plane->SetColliderEnabled(true);
    t->SetParent(nullptr, true);
}

void FlyState::UpdateState(StateController& controller) {
    platform::Transform* t = controller.transform();
    if (!hasDead) {
        t->Translate(platform::math::kForward * (kSpeed * platform::Time::deltaTime()));
    }
    // Only progress along z counts: entered at z 5 with range 20, the aircraft dives on the first
    // frame that leaves it beyond 25.
    if (t->position().z > startPos.z + distance && !hasDead)
        BeginDive(controller);
}

void FlyState::BeginDive(StateController& controller) {
    hasDead = true;
    PlaneAirCraft* plane = planeAirCraft.Get();
    if (plane != nullptr)
        plane->SetColliderEnabled(false);
    platform::Transform* t = controller.transform();
    const platform::Vec3 p = t->position();
    // From z 25.1 the dive ends at height 0.8 and z 28.1, with x unchanged.
    const std::array<platform::Vec3, 2> path{p, {p.x, kDiveHeight, p.z + kDiveLength}};
    platform::Ref<PlaneAirCraft> diving = plane;
    platform::Tweens::Path(t, path, kDiveDuration, platform::PathType::CatmullRom, kDiveResolution)
        .SetLookAt(kDiveLookAhead, platform::math::kForward)
        .OnComplete([diving] {
            PlanePool* pool = PlanePool::Instance();
            if (diving && pool != nullptr)
                pool->ReturnToPool(diving.Get(), true);
        });
}

void FlyState::OnExit(StateController&) {
    hasDead = false;
}

}  // namespace Dev::Scripts::States::AirCraftStates
