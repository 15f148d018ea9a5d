// ObstacleController: counts the runner's touches ("Player" collider), pushes it back on each,
// and sinks on the touch that reaches maxTouch (at once when maxTouch is 0).
#include "track/obstacle_controller.h"

#include "core/movement_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

ObstacleController::ObstacleController() = default;
ObstacleController::ObstacleController(const ObstacleController& other) = default;
ObstacleController::~ObstacleController() = default;

void ObstacleController::OnTriggerEnter(platform::Collider& other) {
    if (!isObstacleOpen || !other.CompareTag("Player"))
        return;
    if (touchCount >= maxTouch) {
        Sink();
        return;
    }
    touchCount += 1;
    onBarrierHit.Invoke();
    if (MovementController* movement = MovementController::Instance())
        movement->BackMove();
    if (touchCount >= maxTouch)
        Sink();
}

void ObstacleController::Sink() {
    if (platform::Animator* a = animator.Get())
        a->SetEnabled(false);
    isObstacleOpen = false;
    if (platform::Transform* mesh = obstacleMeshTransform.Get()) {
        platform::Tweens::MoveY(mesh, yPosition, kSinkSeconds).SetEase(platform::Ease::InBack);
    }
}
