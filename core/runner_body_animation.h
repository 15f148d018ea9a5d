// The runner's run cycle: bobs the body and swings the arms and legs about their shoulder and
// hip pivots while the run goes, eases them back to rest when it stops (idle before the start),
// and plays a short backward stumble when a wall throws the runner back. Update phase; switched
// by the OnMovement run event; leans on nothing but the limb transforms it is given.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

class RunnerBodyAnimation : public platform::Component {
public:
    platform::Ref<platform::Transform> body;  // bobs and leans; carries torso and head
    platform::Ref<platform::Transform> leftArm;
    platform::Ref<platform::Transform> rightArm;
    platform::Ref<platform::Transform> leftLeg;
    platform::Ref<platform::Transform> rightLeg;
    float strideFrequency = 2.2f;  // full strides (left and right step) per second
    float legSwing = 35;           // degrees forward and back from rest
    float armSwing = 40;           // degrees, opposite to the leg on the same side
    float bobHeight = 0.06f;       // units the body rises at each step
    float blendSpeed = 6;          // how fast the swing fades in at the start and out at the end
    // A step backward of at least this many units in one frame while running is a throw-back.
    float stumbleTrigger = 0.02f;
    float stumbleSeconds = 0.45f;
    float stumbleLean = 25;      // degrees the body tips back at the height of the stumble
    float stumbleArmRaise = 70;  // degrees the arms fly up at the height of the stumble

    RunnerBodyAnimation();
    RunnerBodyAnimation(const RunnerBodyAnimation& other);
    ~RunnerBodyAnimation() override;

    bool IsRunning() const { return running_; }
    bool IsStumbling() const { return stumbleLeft_ > 0; }
    // Starts the stumble from its beginning (a second bump restarts it).
    void Stumble();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Rest {
        platform::Vec3 bodyPosition{0, 0, 0};
        platform::Quat body{1, 0, 0, 0};
        platform::Quat leftArm{1, 0, 0, 0}, rightArm{1, 0, 0, 0};
        platform::Quat leftLeg{1, 0, 0, 0}, rightLeg{1, 0, 0, 0};
    };

    void MovementOpening(bool isOpen);
    void WatchForThrowBack();
    void Pose();

    Rest rest_;
    bool running_ = false;
    float blend_ = 0;  // 0 at rest, 1 in full stride
    float phase_ = 0;  // radians through the stride
    float stumbleLeft_ = 0;
    float lastZ_ = 0;
};
