// RunnerBodyAnimation: the stride phase, the swing blend and the stumble hump, applied on top of
// the rest pose each limb had at start. The throw-back is seen as the body's world z stepping
// back while the run goes, which only a wall bump or a barrier push does.
#include "core/runner_body_animation.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace {

constexpr platform::Vec3 kPitchAxis{1, 0, 0};

void Swing(platform::Transform* limb, const platform::Quat& rest, float degrees) {
    if (limb != nullptr)
        limb->SetLocalRotation(rest * platform::math::AngleAxis(degrees, kPitchAxis));
}

platform::Quat RestOf(const platform::Ref<platform::Transform>& limb) {
    return limb ? limb->localRotation() : platform::Quat(1, 0, 0, 0);
}

}  // namespace

RunnerBodyAnimation::RunnerBodyAnimation() = default;
RunnerBodyAnimation::RunnerBodyAnimation(const RunnerBodyAnimation& other) = default;
RunnerBodyAnimation::~RunnerBodyAnimation() = default;

void RunnerBodyAnimation::Start() {
    if (body)
        rest_.bodyPosition = body->localPosition();
    rest_.body = RestOf(body);
    rest_.leftArm = RestOf(leftArm);
    rest_.rightArm = RestOf(rightArm);
    rest_.leftLeg = RestOf(leftLeg);
    rest_.rightLeg = RestOf(rightLeg);
    lastZ_ = transform()->position().z;
    GameManager::OnMovement.Add(this, &RunnerBodyAnimation::MovementOpening);
}

void RunnerBodyAnimation::OnDestroy() {
    GameManager::OnMovement.Remove(this, &RunnerBodyAnimation::MovementOpening);
}

void RunnerBodyAnimation::MovementOpening(bool isOpen) {
    running_ = isOpen;
}

void RunnerBodyAnimation::Stumble() {
    stumbleLeft_ = stumbleSeconds;
}

void RunnerBodyAnimation::Update() {
    const float dt = platform::Time::deltaTime();
    WatchForThrowBack();
    const float target = running_ ? 1.0f : 0.0f;
    blend_ += std::clamp(target - blend_, -blendSpeed * dt, blendSpeed * dt);
    if (blend_ > 0)
        phase_ = std::fmod(phase_ + dt * strideFrequency * 2.0f * platform::math::kPi,
                           2.0f * platform::math::kPi);
    else
        phase_ = 0;
    stumbleLeft_ = std::max(stumbleLeft_ - dt, 0.0f);
    Pose();
}

void RunnerBodyAnimation::WatchForThrowBack() {
    const float z = transform()->position().z;
    if (running_ && lastZ_ - z >= stumbleTrigger)
        Stumble();
    lastZ_ = z;
}

void RunnerBodyAnimation::Pose() {
    const float stride = std::sin(phase_) * blend_;
    // A hump from 0 through 1 and back to 0 over the stumble.
    const float stumble =
        stumbleSeconds > 0 ? std::sin(platform::math::kPi * (1.0f - stumbleLeft_ / stumbleSeconds))
                           : 0.0f;
    const float hump = IsStumbling() ? stumble : 0.0f;
    Swing(leftLeg.Get(), rest_.leftLeg, legSwing * stride);
    Swing(rightLeg.Get(), rest_.rightLeg, -legSwing * stride);
    Swing(leftArm.Get(), rest_.leftArm, -armSwing * stride - stumbleArmRaise * hump);
    Swing(rightArm.Get(), rest_.rightArm, armSwing * stride - stumbleArmRaise * hump);
    if (platform::Transform* b = body.Get()) {
        const float bob = bobHeight * std::abs(std::sin(phase_)) * blend_;
        b->SetLocalPosition(rest_.bodyPosition + platform::Vec3(0, bob, 0));
        Swing(b, rest_.body, -stumbleLean * hump);
    }
}
