// Fly state: straight flight along the aircraft's own forward axis at a fixed speed for the
// fire range taken at entry, then a dive to a fixed height that ends in an explosion and the
// return to the pool. Per-frame step from StateController::Update; leans on the sequence tweens.
#pragma once

#include "aircraft/state.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class PlaneAirCraft;

namespace Dev::Scripts::States::AirCraftStates {

class FlyState : public IState {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kDiveHeight = 0.8f;
    static constexpr float kDiveLength = 3.0f;
    static constexpr float kDiveDuration = 0.5f;
    static constexpr int kDiveResolution = 10;
    static constexpr float kDiveLookAhead = 0.1f;

    platform::Vec3 startPos{0, 0, 0};
    float distance = 0;
    platform::Ref<PlaneAirCraft> planeAirCraft;
    bool hasDead = false;

    void OnEnter(StateController& controller) override;
    void UpdateState(StateController& controller) override;
    void OnExit(StateController& controller) override;

private:
    void BeginDive(StateController& controller);
};

}  // namespace Dev::Scripts::States::AirCraftStates
