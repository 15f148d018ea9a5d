// Launch state: the take-off run along the runway with the collider and the trail on. Entered
// by the squad's launch; the end of the runway path switches to the fly state. Leans on
// RunwayController::GoRunway.
#pragma once

#include "aircraft/state.h"
#include "platform/core/object.h"

class PlaneAirCraft;
class RunwayController;

namespace Dev::Scripts::States::AirCraftStates {

class LaunchState : public IState {
public:
    platform::Ref<::RunwayController> runwayController;
    platform::Ref<PlaneAirCraft> planeAirCraft;

    void OnEnter(StateController& controller) override;
    void UpdateState(StateController&) override {}
    void OnExit(StateController&) override {}
};

}  // namespace Dev::Scripts::States::AirCraftStates
