// InputTouchSurface: a press that a button above it takes never reaches it, so tapping an
// upgrade button does not start the run.
#include "core/input_touch_surface.h"

#include "core/input_manager.h"

void InputTouchSurface::OnPointerDown(const platform::PointerEventData& /*data*/) {
    if (InputManager* input = InputManager::Instance())
        input->TouchDown();
}

void InputTouchSurface::OnPointerUp(const platform::PointerEventData& /*data*/) {
    if (InputManager* input = InputManager::Instance())
        input->TouchUp();
}
