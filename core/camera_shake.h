// Shakes a camera for a while through its noise stage: sets the amplitude and frequency gains
// and zeroes both after the given time. Called from scene events; the noise itself advances in
// LateUpdate (platform/render/camera.h).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
class CameraNoise;
}  // namespace platform

class CameraShake : public platform::Component {
public:
    platform::Ref<platform::Camera> vcam;
    platform::Ref<platform::CameraNoise> noise;

    CameraShake();
    CameraShake(const CameraShake& other);
    ~CameraShake() override;

    // Every call schedules its own stop; an earlier call's stop ends a later shake early.
    void Shake(float amplitudeGain, float frequencyGain, float stopTime);
    void StopNoise();

    void Start() override;
};
