// The full-screen touch surface of the run: an interface element behind every button whose
// press and release become the InputManager's touch-down and touch-up. Input phase (UI
// routing); put it on a full-screen raycast-target image.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_pointer.h"

class InputTouchSurface : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
public:
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
};
