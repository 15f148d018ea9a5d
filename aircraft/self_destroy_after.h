// Removes its scene object a fixed time after the object first starts, so one-shot effects
// (the aircraft explosion) clean up after themselves. Start step; leans on delayed Destroy.
#pragma once

#include "platform/core/component.h"

class SelfDestroyAfter : public platform::Component {
public:
    float seconds = 1;

    void Start() override;
};
