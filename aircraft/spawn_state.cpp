// The spawn pop: up to upScale and back to stockScale, 0.1 s each, with the collider off.
#include "aircraft/spawn_state.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/state_controller.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace Dev::Scripts::States::AirCraftStates {

void SpawnState::OnEnter(StateController& controller) {
    platform::Transform* t = controller.transform();
    const platform::Vec3 back = stockScale;
    platform::Tweens::Scale(t, upScale, kPopDuration).OnComplete([t, back] {
        platform::Tweens::Scale(t, back, kPopDuration);
    });
    if (auto* plane = controller.GetComponent<PlaneAirCraft>())
        plane->SetColliderEnabled(false);
}

}  // namespace Dev::Scripts::States::AirCraftStates
