// The finger sampling of InputManager: touch edges come from the touch surface in the input
// phase, the per-frame drag is sampled in Update before the runner moves (execution order).
#include "core/input_manager.h"

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

InputManager::InputManager() = default;
InputManager::InputManager(const InputManager& other) = default;
InputManager::~InputManager() = default;

void InputManager::InputListener::UpdateInput(bool isTouch, float horizontalAmount) {
    isTouch_ = isTouch;
    horizontalAmount_ = horizontalAmount;
}

void InputManager::InputListener::UpdateTouchInput(bool isDown) {
    TouchEvent.Invoke(isDown);
}

void InputManager::AddListener(const std::shared_ptr<InputListener>& listener) {
    listeners.push_back(listener);
}

void InputManager::TouchDown() {
    isTouched = true;
    firstPos = FingerWorldPosition();
    // A listener's handler may register another listener; the walk covers the list as it was.
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto listener = listeners[i].lock())
            listener->UpdateTouchInput(true);
    }
}

void InputManager::TouchUp() {
    isTouched = false;
    diff = platform::Vec3(0, 0, 0);
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto listener = listeners[i].lock())
            listener->UpdateTouchInput(false);
    }
}

void InputManager::Start() {
    if (!OrtoCam) {
        platform::Log::Error(
            "InputManager: OrtoCam is not set; drags are measured in screen "
            "pixels");
    }
}

void InputManager::Update() {
    if (isTouched) {
        // The movement since the previous frame, not since the touch-down.
        lastPos = FingerWorldPosition();
        diff = lastPos - firstPos;
        firstPos = FingerWorldPosition();
    }
    for (const auto& entry : listeners) {
        if (auto listener = entry.lock())
            listener->UpdateInput(isTouched, diff.x);
    }
}

platform::Vec3 InputManager::FingerWorldPosition() const {
    const platform::Vec2 pointer = platform::Input::mousePosition();
    const platform::Vec3 screen(pointer.x, pointer.y, 0);
    platform::Camera* camera = OrtoCam.Get();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}
