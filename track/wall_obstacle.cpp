// WallObstacle: only the runner's collider (with its rigid body and PlayerController) counts
// as a bump; aircraft and loose objects pass through without effect.
#include "track/wall_obstacle.h"

#include "core/player_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/tween/ease.h"
#include "platform/tween/id_tween.h"

const std::int32_t WallObstacle::Fall = platform::Animator::StringToHash("Fall");

WallObstacle::WallObstacle() = default;
WallObstacle::WallObstacle(const WallObstacle& other) = default;
WallObstacle::~WallObstacle() = default;

void WallObstacle::OnTriggerEnter(platform::Collider& other) {
    if (other.attachedRigidbody() == nullptr || isObsDisabled)
        return;
    PlayerController* player = other.GetComponent<PlayerController>();
    if (player == nullptr)
        return;
    currentHealth += 1;
    onWallBumped.Invoke();
    if (platform::Transform* rig = player->transform()->parent())
        ThrowBack(*rig);
    if (currentHealth >= health) {
        if (platform::Animator* a = animator.Get())
            a->SetTrigger(Fall);
        isObsDisabled = true;
    }
}

// Only the rig's local z is driven, so the runner can still be steered while it is thrown.
void WallObstacle::ThrowBack(platform::Transform& rig) {
    constexpr std::uint8_t kZAxis = 1u << 2;
    const platform::Vec3 to(0, 0, rig.localPosition().z - kThrowBackDistance);
    platform::IdTweens::System()
        .MoveAxes(&rig, to, kZAxis, true, kThrowBackSeconds)
        .SetEase(platform::Ease::OutSine);
}
