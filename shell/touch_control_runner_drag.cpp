// TouchControlRunnerDrag: unlike TouchControl, a finger held through the start delay does not
// count as a touch when the delay ends; it only moves the offset, measured from the previous
// touch's starting point, until it is lifted.
#include "shell/touch_control_runner_drag.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "shell/game_flow_actions.h"
#include "shell/touch_control.h"

using Reusable::Actions::GameFlowActions;

// Turns horizontal dragging into a running offset, measured as a fraction of the view width, and
// raises the level start on the first accepted touch. Presses record where the finger began,
// Update adds the movement since then to the offset kept from earlier drags, and release stores
// the sum for the next one. Input counts only after a delay started in Start and again on level
// creation.
TouchControlRunnerDrag::TouchControlRunnerDrag() = default;
TouchControlRunnerDrag::TouchControlRunnerDrag(const TouchControlRunnerDrag& other) = default;
TouchControlRunnerDrag::~TouchControlRunnerDrag() = default;

void TouchControlRunnerDrag::Start() {
    if (!cam)
        cam = platform::Camera::main();
    if (auto* flow = GameFlowActions::Instance())
        flow->onLevelCreated.Add(this, &TouchControlRunnerDrag::EnableInteraction);
    initialDelayToPreventInput = TouchControl::kInitialDelay;
    EnableInteraction();
}

void TouchControlRunnerDrag::OnDestroy() {
    if (auto* flow = GameFlowActions::Instance())
        flow->onLevelCreated.RemoveAll(this);
}

void TouchControlRunnerDrag::EnableInteraction() {
    StartRoutine(EnableInteractionAfterDelay());
}

platform::Routine TouchControlRunnerDrag::EnableInteractionAfterDelay() {
    co_await platform::Wait(initialDelayToPreventInput);
    interactionEnabled = true;
}

void TouchControlRunnerDrag::OnPointerDown(const platform::PointerEventData&) {
    TouchDown();
}

void TouchControlRunnerDrag::OnPointerUp(const platform::PointerEventData&) {
    TouchUp();
}

void TouchControlRunnerDrag::TouchDown() {
    isTouched = true;
    if (!interactionEnabled)
        return;
    if (touchCount == 0) {
        touchCount = 1;
        if (auto* flow = GameFlowActions::Instance())
            flow->LevelStarted();
    }
    // Taken on every accepted press, so the offset continues from lastOffset instead of jumping to
    // the new finger position.
    startingOffset = PointerOffset();
}

void TouchControlRunnerDrag::TouchUp() {
    isTouched = false;
    if (interactionEnabled)
        lastOffset = difference;
}

void TouchControlRunnerDrag::Update() {
    // With lastOffset 0.1, a press at -0.2 and the finger now at 0.05, difference is 0.1 + 0.2 +
    // 0.05 = 0.35.
    if (interactionEnabled && isTouched)
        difference = lastOffset - startingOffset + PointerOffset();
}

float TouchControlRunnerDrag::PointerOffset() const {
    const platform::Vec2 pointer = platform::Engine::Current().input().pointerPosition();
    if (const platform::Camera* camera = cam.Get())
        return camera->ScreenToViewportPoint({pointer.x, pointer.y, 0}).x - 0.5f;
    const float width = platform::Engine::Current().screenSize().x;
    // Without a camera, x = 810 on a 1080-wide screen gives 0.25; a zero width yields 0 and avoids
    // the division.
    return (width > 0 ? pointer.x / width : 0.5f) - 0.5f;
}
