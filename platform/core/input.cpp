// Input sampling: edges (pressed/released this frame) come from comparing with the last frame.
#include "platform/core/input.h"

#include "platform/core/engine.h"

namespace platform {

void Input::Sample(const RawInput& raw) {
    // Both edges compare against the previous sample, so they must be computed before down_ is
    // overwritten; a pointer held for three samples sets pressed_ on the first only.
    pressed_ = raw.pointerDown && !down_;
    released_ = !raw.pointerDown && down_;
    down_ = raw.pointerDown;
    position_ = raw.pointerPosition;
    // With multi-touch off, three reported touches count as one.
    touchCount_ =
        raw.pointerDown ? (multiTouch_ ? raw.touchCount : (raw.touchCount > 0 ? 1 : 0)) : 0;
    // A pointer that is down with no touches reported still counts as one touch.
    if (raw.pointerDown && touchCount_ == 0)
        touchCount_ = 1;
    // KeyDown needs both arrays, so the old keys are saved before the new ones replace them.
    previousKeys_ = keys_;
    keys_ = raw.keys;
}

namespace {
Input& Current() {
    return Engine::Current().input();
}
}  // namespace

// Any button but 0 returns false without reaching the engine.
bool Input::GetMouseButton(int button) {
    return button == 0 && Current().pointerDown();
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current().pointerPressedThisFrame();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current().pointerReleasedThisFrame();
}
Vec2 Input::mousePosition() {
    return Current().pointerPosition();
}
bool Input::GetKey(platform::Key k) {
    return Current().KeyHeld(k);
}
bool Input::GetKeyDown(platform::Key k) {
    return Current().KeyDown(k);
}
int Input::TouchCount() {
    return Current().touchCount();
}
bool Input::MultiTouchEnabled() {
    return Current().multiTouchEnabled();
}
void Input::SetMultiTouch(bool value) {
    Current().SetMultiTouchEnabled(value);
}

}  // namespace platform
