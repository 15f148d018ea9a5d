// Launch entry: collider on, take-off along the squad's runway, trail on.
#include "aircraft/launch_state.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/runway_controller.h"
#include "aircraft/state_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Dev::Scripts::States::AirCraftStates {

void LaunchState::OnEnter(StateController& controller) {
    planeAirCraft = controller.GetComponent<PlaneAirCraft>();
    PlaneAirCraft* plane = planeAirCraft.Get();
    if (plane == nullptr)
        return;
    plane->SetColliderEnabled(true);
    runwayController = plane->RunwayController();
    if (auto* runway = runwayController.Get()) {
        runway->GoRunway(plane);
    } else {
        // Nothing would ever end a take-off without a runway, so the aircraft flies at once.
        platform::Log::Error(controller.gameObject()->name() +
                             ": launched without a runway; flying from where it stands");
        controller.ChangeState(controller.FlyState);
    }
    plane->SetTrailEnabled(true);
}

}  // namespace Dev::Scripts::States::AirCraftStates
