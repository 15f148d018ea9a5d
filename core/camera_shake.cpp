// CameraShake: gains on the camera's noise stage and the delayed stop.
#include "core/camera_shake.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

// Start caches the camera's noise stage, Shake sets its gains and schedules StopNoise, and
// StopNoise zeroes them again. Until Start has found a stage, both leave the gains alone.
CameraShake::CameraShake() = default;
CameraShake::CameraShake(const CameraShake& other) = default;
CameraShake::~CameraShake() = default;

void CameraShake::Start() {
    vcam = GetComponent<platform::Camera>();
    noise = vcam ? vcam->noise() : nullptr;
}

void CameraShake::Shake(float amplitudeGain, float frequencyGain, float stopTime) {
    if (platform::CameraNoise* stage = noise.Get()) {
        stage->amplitudeGain = amplitudeGain;
        stage->frequencyGain = frequencyGain;
    }
    // Scheduled even when no stage was found; StopNoise checks again when it runs.
    Invoke(&CameraShake::StopNoise, stopTime);
}

void CameraShake::StopNoise() {
    if (platform::CameraNoise* stage = noise.Get()) {
        stage->amplitudeGain = 0;
        stage->frequencyGain = 0;
    }
}
