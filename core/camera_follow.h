// Keeps the camera at its start offset from the followed object: rigidly, with the sideways
// axis smoothed, or smoothed around a central dead zone. LateUpdate, so it sees the runner's
// final position of the frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

enum class CameraFollowType { AbsoluteFollow = 0, LerpedFollow = 1, ClampedFollow = 2 };

class CameraFollow : public platform::Component {
public:
    using FollowStep = void (CameraFollow::*)();

    // A member pointer rather than a closure over `this`, so a copied camera follows with its
    // own state.
    FollowStep camFollow = nullptr;
    CameraFollowType cameraFollowType = CameraFollowType::AbsoluteFollow;
    bool isFollowing = true;
    platform::Ref<platform::GameObject> FollowObject;
    platform::Vec3 dist{0, 0, 0};
    float lerpTime = 0;
    float xPosOffset = 0;

    // Chooses the follow step from cameraFollowType; call again after changing the type.
    void SetCameraMovement();
    void AbsoluteFollow();
    void LerpedFollow();
    void ClampedFollow();

    void Start() override;
    void LateUpdate() override;

private:
    void SmoothTowardX(float targetX);
};
