// On an aircraft: touching a collider tagged "Flag" takes the aircraft back to the pool without
// an explosion. Physics phase (trigger enter); leans on the aircraft pool.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Dev::Scripts::States::AirCraftStates {
class StateController;
}
class PlaneAirCraft;

class HoldFlag : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    HoldFlag();
    HoldFlag(const HoldFlag& other);
    ~HoldFlag() override;

    // No behaviour reads it.
    platform::Ref<Dev::Scripts::States::AirCraftStates::StateController> stateController;
    // The aircraft to take back.
    platform::Ref<PlaneAirCraft> planeAirCraft;

    void OnTriggerEnter(platform::Collider& other) override;
};
