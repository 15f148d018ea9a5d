// Takes its scene object away a fixed time after the object is switched on, so one-shot effects
// (the aircraft explosion, the money blast) clean up after themselves: a reused copy is parked
// for its next use, any other object destroyed. Enable step; leans on the engine's Park.
#pragma once

#include "platform/core/component.h"

class SelfDestroyAfter : public platform::Component {
public:
    float seconds = 1;

    void OnEnable() override;
};
