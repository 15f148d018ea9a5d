// ObjectMovementController: sway and drift steps, run each frame while the run is on.
#include "core/object_movement_controller.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

// Keeps the two end points as world positions read once, so end markers that move later, for
// example as children of this object, do not drag the path along. An empty reference leaves its
// entry as it was, the origin by default.
void ObjectMovementController::Start() {
    for (std::size_t i = 0; i < positionTransforms.size(); ++i) {
        if (platform::Transform* end = positionTransforms[i].Get()) {
            positions[i] = end->position();
        }
    }
    GameManager::OnGameStart.Add(this, &ObjectMovementController::MovementOpen);
}

void ObjectMovementController::OnDisable() {
    GameManager::OnGameStart.Remove(this, &ObjectMovementController::MovementOpen);
}

void ObjectMovementController::MovementOpen(bool open) {
    isOpen = open;
}

// Clearing isMoveOpen matters because Update tests the sway first and drifts only when it is off.
// Without isTriggerMovementOpen the call changes nothing.
void ObjectMovementController::TriggerMovementOpen() {
    if (!isTriggerMovementOpen)
        return;
    isMoveOpen = false;
    isTriggerMove = true;
}

void ObjectMovementController::Update() {
    if (!isOpen)
        return;
    if (isMoveOpen) {
        Sway();
    } else if (isTriggerMovementOpen && isTriggerMove) {
        Drift();
    }
}

// Heads for the current end point at the object's own height; turns once within 0.01 of it.
void ObjectMovementController::Sway() {
    const platform::Vec3 here = transform()->position();
    platform::Vec3 target = positions[isRight ? 1 : 0];
    // Taking the object's own height keeps a marker at another height from holding the distance
    // above kTurnDistance forever.
    target.y = here.y;
    // At speed 2 and a 0.02 s frame the step is 0.04 units, and MoveTowards stops at the target
    // instead of passing it.
    const platform::Vec3 next =
        platform::math::MoveTowards(here, target, moveSpeed * platform::Time::deltaTime());
    transform()->SetPosition(next);
    if (glm::length(target - next) < kTurnDistance)
        isRight = !isRight;
}

void ObjectMovementController::Drift() {
    const float step = triggerMoveSpeed * platform::Time::deltaTime();
    transform()->SetPosition(transform()->position() + platform::Vec3(0, 0, step));
}
