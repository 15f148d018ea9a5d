// A finger that came down during the start delay and is still held when the delay ends counts
// as the first accepted touch then: the player who holds from the first frame to the end of the
// run would otherwise never start the level for the flow, and its start-phase hints would stay.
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
    if (touchCount == 0 && platform::Engine::Current().input().pointerDown())
        TouchDown();
}

void TouchControl::OnPointerDown(const platform::PointerEventData&) {
    TouchDown();
}

void TouchControl::OnPointerUp(const platform::PointerEventData&) {
    TouchUp();
}

void TouchControl::TouchDown() {
    if (!interactionEnabled)
        return;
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
