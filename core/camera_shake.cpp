// CameraShake: gains on the camera's noise stage, the delayed stop of a shake and the counted-down
// end of a punch.
#include "core/camera_shake.h"

#include "platform/core/facades.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

CameraShake::CameraShake() = default;
CameraShake::CameraShake(const CameraShake& other) = default;
CameraShake::~CameraShake() = default;

void CameraShake::Start() {
    Noise();
}

void CameraShake::OnEnable() {
    Punch(punchOnEnable);
}

// Caches the camera and its stage together; while no camera is found, each call looks again and
// returns null.
platform::CameraNoise* CameraShake::Noise() {
    if (!vcam) {
        vcam = GetComponent<platform::Camera>();
        noise = vcam ? vcam->noise() : nullptr;
    }
    return noise.Get();
}

void CameraShake::Shake(float amplitudeGain, float frequencyGain, float stopTime) {
    if (platform::CameraNoise* stage = Noise()) {
        stage->amplitudeGain = amplitudeGain;
        stage->frequencyGain = frequencyGain;
    }
    Invoke(&CameraShake::StopNoise, stopTime);
}

void CameraShake::Punch(const CameraPunch& punch) {
    // A default CameraPunch stops here, so enabling a camera without an authored punch leaves its
    // gains and pending stops alone.
    if (punch.amplitudeGain <= 0 || punch.seconds <= 0)
        return;
    CancelInvoke(&CameraShake::StopNoise);
    if (platform::CameraNoise* stage = Noise()) {
        stage->amplitudeGain = punch.amplitudeGain;
        stage->frequencyGain = punch.frequencyGain;
    }
    // Overwrites the time left instead of adding to it: a 0.5 second punch arriving with 0.3 left
    // lasts 0.5.
    punchLeft_ = punch.seconds;
}

void CameraShake::OnDisable() {
    if (punchLeft_ > 0) {
        punchLeft_ = 0;
        StopNoise();
    }
}

void CameraShake::Update() {
    // Without this guard, every idle frame would zero the gains that a Shake has set.
    if (punchLeft_ <= 0)
        return;
    punchLeft_ -= platform::Time::deltaTime();
    if (punchLeft_ <= 0)
        StopNoise();
}

void CameraShake::StopNoise() {
    // Reads the cached stage without a lookup: if none was ever found, no gains were set.
    if (platform::CameraNoise* stage = noise.Get()) {
        stage->amplitudeGain = 0;
        stage->frequencyGain = 0;
    }
}
