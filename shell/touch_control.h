// The level shell's touch handling: input is ignored for the first 0.25 s of a scene, and the
// first touch accepted after that raises the level start on the flow hub. A per-scene
// singleton on the full-screen touch surface, fed by the interface's pointer events (input
// phase); subclasses hook Setup and the touch handlers.
#pragma once

#include "base/singleton.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_pointer.h"

namespace platform {
class Camera;
}

class TouchControl : public NonPersistentSingleton<TouchControl>,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler {
public:
    static constexpr double kInitialDelay = 0.25;

    // Copied out of line: the camera type is only declared here.
    TouchControl();
    TouchControl(const TouchControl& other);
    ~TouchControl() override;

    // Authored; the main camera when left empty.
    platform::Ref<platform::Camera> cam;
    bool isTouched = false;
    // False until the start delay has passed.
    bool interactionEnabled = false;
    // 0 until the first accepted touch, then 1.
    int touchCount = 0;
    // The start delay in seconds, fixed at start.
    double initialDelayToPreventInput = 0;

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

    virtual void Setup() {}
    virtual void TouchDown();
    virtual void TouchUp();

private:
    platform::Routine EnableInteractionAfterDelay();

    bool touchedDuringDelay_ = false;  // a touch came before input was accepted
};
