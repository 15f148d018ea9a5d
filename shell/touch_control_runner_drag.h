// A standalone runner touch control: the same start-up rule as TouchControl (input ignored for
// the first 0.25 s of a scene, the first accepted touch raises the level start) plus a sideways
// drag offset in viewport widths that carries over from one drag to the next. Fed by the
// interface's pointer events (input phase); the offset follows the finger in Update.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_pointer.h"

namespace platform {
class Camera;
}

class TouchControlRunnerDrag : public platform::Component,
                               public platform::IPointerDownHandler,
                               public platform::IPointerUpHandler {
public:
    TouchControlRunnerDrag();
    TouchControlRunnerDrag(const TouchControlRunnerDrag& other);
    ~TouchControlRunnerDrag() override;

    // Authored; the main camera when left empty.
    platform::Ref<platform::Camera> cam;
    bool isTouched = false;
    // False until the start delay has passed.
    bool interactionEnabled = false;
    // 0 until the first accepted touch, then 1.
    int touchCount = 0;
    // The start delay in seconds, fixed at start.
    double initialDelayToPreventInput = 0;
    // --- in viewport widths, 0 at the screen centre
    // Where the finger was when the current touch began.
    float startingOffset = 0;
    // The drag offset when the last touch ended.
    float lastOffset = 0;
    // The current drag offset; not clamped.
    float difference = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

    void TouchDown();
    void TouchUp();

private:
    // Starts the start delay again; the level being created anew re-arms the control.
    void EnableInteraction();
    platform::Routine EnableInteractionAfterDelay();
    // The pointer's horizontal viewport position minus 0.5: -0.5 at the left edge, +0.5 right.
    float PointerOffset() const;
};
