// A finger that came down during the start delay counts as the first accepted touch when the
// delay ends, whether it is still held or was a quick tap: the run itself starts on that touch,
// and without it the flow would never see the level start and its start-phase hints would stay
// over a running game.
#include "shell/touch_control.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "shell/game_flow_actions.h"

TouchControl::TouchControl() = default;
TouchControl::TouchControl(const TouchControl& other) = default;
TouchControl::~TouchControl() = default;

void TouchControl::Start() {
    if (!cam)
        cam = platform::Camera::main();
    initialDelayToPreventInput = kInitialDelay;
    StartRoutine(EnableInteractionAfterDelay());
    Setup();
}

platform::Routine TouchControl::EnableInteractionAfterDelay() {
    co_await platform::Wait(initialDelayToPreventInput);
    interactionEnabled = true;
    const bool held = platform::Engine::Current().input().pointerDown();
    if (touchCount != 0 || !(held || touchedDuringDelay_))
        co_return;
    TouchDown();
    isTouched = held;
}

void TouchControl::OnPointerDown(const platform::PointerEventData&) {
    TouchDown();
}

void TouchControl::OnPointerUp(const platform::PointerEventData&) {
    TouchUp();
}

void TouchControl::TouchDown() {
    if (!interactionEnabled) {
        touchedDuringDelay_ = true;
        return;
    }
    isTouched = true;
    if (touchCount != 0)
        return;
    touchCount = 1;
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance())
        flow->LevelStarted();
}

void TouchControl::TouchUp() {
    if (interactionEnabled)
        isTouched = false;
}
