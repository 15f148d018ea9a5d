// End state: a punch-and-shrink vanish after a short wait, then a quiet return to the pool. No
// game rule enters it; it plays at most once per aircraft. Per-frame step from StateController.
#pragma once

#include "aircraft/state.h"
#include "platform/core/math.h"

namespace Dev::Scripts::States::AirCraftStates {

class EndState : public IState {
public:
    static constexpr float kPunchDuration = 0.2f;
    static constexpr float kShrinkDuration = 0.2f;

    float time = 0;
    float cd = 0.5f;
    bool isDead = false;
    platform::Vec3 punchScale{0.7f, 0.7f, 0.7f};

    void OnEnter(StateController& controller) override;
    void UpdateState(StateController& controller) override;
    void OnExit(StateController&) override {}
};

}  // namespace Dev::Scripts::States::AirCraftStates
