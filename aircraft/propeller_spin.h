// Spins an aircraft's propeller about its forward axis (local z) at an authored speed, so a
// propeller aircraft reads as one in flight and on the runway. Update phase; leans only on its
// own transform.
#pragma once

#include "platform/core/component.h"

class PropellerSpin : public platform::Component {
public:
    float degreesPerSecond = 1440;  // negative spins the other way

    void Update() override;
};
