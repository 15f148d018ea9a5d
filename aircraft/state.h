// The interface of one aircraft state: entry, per-frame step and exit, each given the state
// machine that runs it. Called by StateController on a change of state and in its Update.
#pragma once

namespace Dev::Scripts::States::AirCraftStates {

class StateController;

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter(StateController& controller) = 0;
    virtual void UpdateState(StateController& controller) = 0;
    virtual void OnExit(StateController& controller) = 0;
};

}  // namespace Dev::Scripts::States::AirCraftStates
