// The aircraft's state machine: owns its four states and runs the current one every frame
// (Update phase) while the aircraft is active. Changed by the squad, hangar, flag roll, runway
// and pool.
#pragma once

#include "aircraft/end_state.h"
#include "aircraft/fly_state.h"
#include "aircraft/launch_state.h"
#include "aircraft/spawn_state.h"
#include "aircraft/state.h"
#include "platform/core/component.h"

namespace Dev::Scripts::States::AirCraftStates {

// Everything a StateController holds. Copied member by member with the rest of the
// controller; StateController keeps no field outside it, so a new one is copied too.
struct StateControllerFields {
    IState* currentState = nullptr;
    AirCraftStates::SpawnState SpawnState;
    AirCraftStates::LaunchState LaunchState;
    AirCraftStates::FlyState FlyState;
    AirCraftStates::EndState EndState;
};

class StateController : public platform::Component, public StateControllerFields {
public:
    StateController() = default;
    // A copy owns copies of the four states and runs the copy of the original's current one.
    StateController(const StateController& other);

    // Exit of the current state, then entry of the new one; changing to the current state runs
    // its exit and entry again.
    void ChangeState(IState* newState);
    void ChangeState(IState& newState) { ChangeState(&newState); }

    void Update() override;

private:
    IState* Mirror(const StateController& other);
};

namespace detail {
// A controller with the fields and nothing else, to check that StateController declares none
// of its own.
struct StateControllerLayout : platform::Component, StateControllerFields {};
}  // namespace detail
static_assert(sizeof(StateController) == sizeof(detail::StateControllerLayout),
              "StateController's fields belong in StateControllerFields, where a copy takes them");

}  // namespace Dev::Scripts::States::AirCraftStates
