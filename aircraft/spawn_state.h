// Spawn state: a short scale pop while the aircraft waits in a queue slot, a hangar or the
// pool; its collider is off. Entered by the squad, the hangar, the flag roll and the pool.
// Leans on the sequence tween system (default ease).
#pragma once

#include "aircraft/state.h"
#include "platform/core/math.h"

namespace Dev::Scripts::States::AirCraftStates {

class SpawnState : public IState {
public:
    static constexpr float kPopDuration = 0.1f;

    platform::Vec3 stockScale{1, 1, 1};
    platform::Vec3 upScale{1.5f, 1.5f, 1.5f};

    void OnEnter(StateController& controller) override;
    void UpdateState(StateController&) override {}
    void OnExit(StateController&) override {}
};

}  // namespace Dev::Scripts::States::AirCraftStates
