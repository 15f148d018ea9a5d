// CameraFollow: the three follow steps, run after every Update and tween of the frame.
#include "core/camera_follow.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

// Records the camera's offset from the followed object once, picks a follow step as a member
// pointer, and runs that step in each LateUpdate. The smoothed steps differ only in the sideways
// target they hand to SmoothTowardX. Without a followed object at start, the offset keeps its
// earlier value.
void CameraFollow::Start() {
    if (platform::GameObject* followed = FollowObject.Get()) {
        dist = transform()->position() - followed->transform()->position();
    }
    SetCameraMovement();
}

void CameraFollow::SetCameraMovement() {
    switch (cameraFollowType) {
        case CameraFollowType::AbsoluteFollow:
            camFollow = &CameraFollow::AbsoluteFollow;
            return;
        case CameraFollowType::LerpedFollow:
            camFollow = &CameraFollow::LerpedFollow;
            return;
        case CameraFollowType::ClampedFollow:
            camFollow = &CameraFollow::ClampedFollow;
            return;
    }
    // Clears any earlier choice, so LateUpdate skips the camera instead of running a stale step.
    camFollow = nullptr;
    platform::Log::Error("CameraFollow: follow type " +
                         std::to_string(static_cast<int>(cameraFollowType)) +
                         " is not implemented");
}

// The follow steps dereference FollowObject unchecked and rely on this test.
void CameraFollow::LateUpdate() {
    if (isFollowing && camFollow != nullptr && FollowObject)
        (this->*camFollow)();
}

void CameraFollow::AbsoluteFollow() {
    transform()->SetPosition(FollowObject->transform()->position() + dist);
}

void CameraFollow::LerpedFollow() {
    SmoothTowardX(FollowObject->transform()->position().x);
}

void CameraFollow::ClampedFollow() {
    const float followedX = FollowObject->transform()->position().x;
    // With xPosOffset 2, a followed x of 1.5 or exactly 2 steers the camera to 0, while 2.5 steers
    // it to 2.5.
    const bool outsideDeadZone = followedX < -xPosOffset || followedX > xPosOffset;
    SmoothTowardX(outsideDeadZone ? followedX : 0.0f);
}

// The sideways target is the given x itself (no offset); height and depth keep the start offset.
void CameraFollow::SmoothTowardX(float targetX) {
    const platform::Vec3 followed = FollowObject->transform()->position();
    const platform::Vec3 camera = transform()->position();
    // lerpTime is a rate per second: 5 with a 0.02 s frame closes a tenth of the gap. The clamp
    // stops a long frame from overshooting the target.
    const float t = platform::math::Clamp01(lerpTime * platform::Time::deltaTime());
    transform()->SetPosition(platform::Vec3(camera.x + (targetX - camera.x) * t,
                                            followed.y + dist.y, followed.z + dist.z));
}
