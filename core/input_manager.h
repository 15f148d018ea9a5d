// The single finger as gameplay sees it: touch-down/up notifications pushed to every registered
// listener, and each frame the finger's sideways movement in world units (projected through an
// orthographic camera) polled by the listeners. Update phase; leans on the input camera.
#pragma once

#include <memory>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
}

class InputManager : public NonPersistentSingleton<InputManager> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kInputManager;

    // A consumer's view of the finger. The consumer owns it; the manager only refers to it, so
    // a consumer that dies before the scene ends simply stops being served.
    class InputListener {
    public:
        bool IsTouch() const { return isTouch_; }
        float HorizontalAmount() const { return horizontalAmount_; }

        void UpdateInput(bool isTouch, float horizontalAmount);
        void UpdateTouchInput(bool isDown);

        // True on touch-down, false on touch-up.
        platform::Event<bool> TouchEvent;

    private:
        bool isTouch_ = false;
        float horizontalAmount_ = 0;
    };

    platform::Ref<platform::Camera> OrtoCam;
    platform::Vec3 firstPos{0, 0, 0};
    platform::Vec3 lastPos{0, 0, 0};
    platform::Vec3 diff{0, 0, 0};
    bool isTouched = false;
    std::vector<std::weak_ptr<InputListener>> listeners;

    InputManager();
    InputManager(const InputManager& other);
    ~InputManager() override;

    // No removal and no duplicate test: a listener added twice is served twice.
    void AddListener(const std::shared_ptr<InputListener>& listener);
    // Called by the full-screen touch surface when the finger goes down and comes up.
    void TouchDown();
    void TouchUp();

    float DiffX() const { return diff.x; }
    bool IsTouched() const { return isTouched; }

    void Start() override;
    void Update() override;

private:
    platform::Vec3 FingerWorldPosition() const;
};
