// State changes and the per-frame step of the current state.
#include "aircraft/state_controller.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/runway_controller.h"

namespace Dev::Scripts::States::AirCraftStates {

// The member-wise copy also copies currentState, which still points into the other controller.
// Mirror redirects it to this object's own state; otherwise the copy would run the original's
// state and dangle once that is destroyed.
StateController::StateController(const StateController& other)
    : platform::Component(other), StateControllerFields(other) {
    currentState = Mirror(other);
}

// States are matched by address, so a state added to StateControllerFields needs a branch here, or
// its copy starts with no state.
IState* StateController::Mirror(const StateController& other) {
    if (other.currentState == &other.SpawnState)
        return &SpawnState;
    if (other.currentState == &other.LaunchState)
        return &LaunchState;
    if (other.currentState == &other.FlyState)
        return &FlyState;
    if (other.currentState == &other.EndState)
        return &EndState;
    return nullptr;
}

// currentState is set before OnEnter, so an entry that changes state again exits the right one.
// Null leaves the machine idle.
void StateController::ChangeState(IState* newState) {
    if (currentState != nullptr)
        currentState->OnExit(*this);
    currentState = newState;
    if (currentState != nullptr)
        currentState->OnEnter(*this);
}

void StateController::Update() {
    if (currentState != nullptr)
        currentState->UpdateState(*this);
}

}  // namespace Dev::Scripts::States::AirCraftStates
