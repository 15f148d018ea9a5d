// Touch and mouse from the page's events into the single pointer: fingers and the mouse's
// left button pressed on the canvas; a mouse drag goes on when it leaves the canvas and ends
// wherever the button is let go. Listens from construction to destruction; the callbacks run
// between frames. Internal to platform/web.
#pragma once

#include "platform/core/single_pointer.h"

namespace platform {

class WebCanvas;

class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    SinglePointer& pointer() { return pointer_; }
    const WebCanvas& canvas() const { return canvas_; }

private:
    const WebCanvas& canvas_;
    SinglePointer pointer_;
};

}  // namespace platform
