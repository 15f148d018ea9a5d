// The camera punches of the track's big moments: a hangar handing its aircraft to the squad and
// a flag torn off its roll each give the run camera a short, strong shake. Subscribes in its
// start step to the hangar's and the flag roll's events; leans on CameraShake.
#pragma once

#include "core/camera_shake.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class CameraPunches : public platform::Component {
public:
    // --- authored
    // The run camera's shake; empty: the one on this object.
    platform::Ref<CameraShake> shake;
    CameraPunch hangarSwap;
    CameraPunch flagTorn;

    void Start() override;
    void OnDestroy() override;

    void OnHangarSwap();
    void OnFlagTorn();

private:
    void Give(const CameraPunch& punch);
};
