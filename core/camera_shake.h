// Shakes a camera for a while through its noise stage: sets the amplitude and frequency gains
// and zeroes both after the given time. Called from scene events and, as short punches, on the
// run's big moments; a camera may punch by itself each time it is switched on (the end road's
// camera). The noise itself advances in LateUpdate (platform/render/camera.h).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
class CameraNoise;
}  // namespace platform

// One authored punch: a short, strong shake. An amplitude of 0 is no punch at all.
struct CameraPunch {
    float amplitudeGain = 0;
    float frequencyGain = 0;
    float seconds = 0;
};

class CameraShake : public platform::Component {
public:
    platform::Ref<platform::Camera> vcam;
    platform::Ref<platform::CameraNoise> noise;
    // --- authored: given each time the camera's object is switched on.
    CameraPunch punchOnEnable;

    CameraShake();
    CameraShake(const CameraShake& other);
    ~CameraShake() override;

    // Every call schedules its own stop; an earlier call's stop ends a later shake early.
    void Shake(float amplitudeGain, float frequencyGain, float stopTime);
    // A punch replaces whatever shake runs: earlier stops are dropped and it lasts its seconds.
    void Punch(const CameraPunch& punch);
    void StopNoise();

    void Start() override;
    void OnEnable() override;
    // A punch still running ends with its camera.
    void OnDisable() override;
    void Update() override;

private:
    // The noise stage, looked up on first use (a punch may come before the start step).
    platform::CameraNoise* Noise();

    // A punch's time left; counted down here rather than through a delayed call, so a punch in
    // the middle of play allocates nothing.
    float punchLeft_ = 0;
};
