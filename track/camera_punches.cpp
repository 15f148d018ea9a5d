// CameraPunches: each event hands its authored punch to the shake.
#include "track/camera_punches.h"

#include "platform/core/game_object.h"
#include "track/hangar.h"
#include "track/roll_flag_air_craft.h"

void CameraPunches::Start() {
    if (!shake)
        shake = GetComponent<CameraShake>();
    // Both events are static and outlive this object, so each subscription made here needs its
    // matching removal in OnDestroy.
    Hangar::onHandedOver.Add(this, &CameraPunches::OnHangarSwap);
    RollFlagAirCraft::onFlagTorn.Add(this, &CameraPunches::OnFlagTorn);
}

void CameraPunches::OnDestroy() {
    // Without these removals the events would keep a handler bound to a destroyed component.
    Hangar::onHandedOver.Remove(this, &CameraPunches::OnHangarSwap);
    RollFlagAirCraft::onFlagTorn.Remove(this, &CameraPunches::OnFlagTorn);
}

void CameraPunches::OnHangarSwap() {
    Give(hangarSwap);
}

void CameraPunches::OnFlagTorn() {
    Give(flagTorn);
}

void CameraPunches::Give(const CameraPunch& punch) {
    // With no shake set or found, the punch is dropped silently.
    if (CameraShake* camera = shake.Get())
        camera->Punch(punch);
}
