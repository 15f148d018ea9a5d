// Spins an element about its own z axis at a fixed rate. Update phase; transforms only.
#pragma once

#include "platform/core/component.h"

class UIRotate : public platform::Component {
public:
    float rotateSpeed = 0;  // degrees per second

    void Update() override;
};
