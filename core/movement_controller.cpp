// MovementController: the per-frame forward and sideways steps, the clamp states and the speed
// factors that boosters (physics step) and the push-back tween (tween phase) write.
#include "core/movement_controller.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace {
constexpr float kBackMoveHold = 0.35f;
constexpr float kBackMoveRecovery = 0.25f;
}  // namespace

void MovementController::Start() {
    ApplyClampSatate();
    inputListener = std::make_shared<InputManager::InputListener>();
    if (InputManager* input = InputManager::Instance())
        input->AddListener(inputListener.get());
    GameManager::OnMovement.Add(this, &MovementController::MovementOpening);
}

void MovementController::OnDestroy() {
    GameManager::OnMovement.Remove(this, &MovementController::MovementOpening);
}

void MovementController::SetClampSatateValue(ClampSatate value) {
    clampSatate = value;
    ApplyClampSatate();
}

void MovementController::ApplyClampSatate() {
    if (!movementData)
        return;
    switch (clampSatate) {
        case ClampSatate::NormalState:
            currentClamp = movementData->MovementNormalXLimit();
            break;
        case ClampSatate::StageState:
            currentClamp = movementData->MovementStageXLimit();
            break;
        case ClampSatate::FinalStage:
            currentClamp = movementData->MovementFinalXLimit();
            break;
    }
}

void MovementController::MovementOpening(bool isOpen) {
    isMovementOpen_ = isOpen;
    isHorizontalMovementOpen_ = isOpen;
}

void MovementController::Update() {
    if (!isMovementOpen_)
        return;
    MoveForward(forwardMovementObject.Get());
    if (isHorizontalMovementOpen_)
        MoveHorizontal(horizontalMovementObject.Get());
}

void MovementController::MoveForward(platform::Transform* forward) {
    if (forward == nullptr || !movementData)
        return;
    const float step = movementData->MovementSpeed() * boosterMultiply * backMoveMultiply *
                       platform::Time::deltaTime();
    forward->SetPosition(forward->position() + platform::Vec3(0, 0, step));
}

void MovementController::MoveHorizontal(platform::Transform* horizontal) {
    if (horizontal == nullptr || !movementData || !inputListener || !inputListener->IsTouch()) {
        return;
    }
    // Clamped every step from the current position, so a drag back off a limit moves the
    // runner at once: nothing of an overshoot is remembered.
    platform::Vec3 local = horizontal->localPosition();
    float x = local.x + inputListener->HorizontalAmount() * movementData->DragSens();
    if (x < currentClamp[0]) {
        x = currentClamp[0];
    } else if (x > currentClamp[1]) {
        x = currentClamp[1];
    }
    local.x = x;
    horizontal->SetLocalPosition(local);
}

void MovementController::BoosterActive(bool isFast) {
    if (!movementData)
        return;
    boosterMultiply =
        isFast ? movementData->BoosterFastMultiply() : movementData->BoosterSlowMultiply();
}

void MovementController::BoosterDeActive() {
    boosterMultiply = 1;
}

void MovementController::BackMove() {
    if (!movementData)
        return;
    backMoveMultiply = movementData->BackMoveMultiply();
    backTween->Kill(false);
    // No ease set: the recovery follows the sequence system's default ease. Tied to this
    // component, so it stops when the runner goes.
    backTween = platform::Tweens::Float(backMoveMultiply, 1.0f, kBackMoveRecovery,
                                        [this](float value) { backMoveMultiply = value; });
    backTween->SetDelay(kBackMoveHold).SetTarget(this);
}
