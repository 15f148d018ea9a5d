// The page's touch and mouse callbacks (Emscripten's HTML5 API), each a press, move or release
// of its own pointer in the single pointer's queue: a finger's lift carries where it lifted,
// so a tap is judged where the finger was, whatever the mouse did. Touch events are cancelled
// (the callbacks answer true): the page neither scrolls nor zooms under a drag, and the browser
// makes up no mouse events from them. Positions are the events' client coordinates, which are
// the canvas's own since the canvas fills the page from its top-left corner.
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include "platform/web/web_canvas.h"

namespace platform {
namespace {
constexpr const char* kCanvas = "#canvas";

Vec2 Point(const WebInput& input, long clientX, long clientY) {
    return input.canvas().ToVirtual({static_cast<float>(clientX), static_cast<float>(clientY)});
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        const PointerId id = touch.identifier;
        const Vec2 at = Point(input, touch.clientX, touch.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.pointer().Press(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.pointer().Move(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.pointer().Release(id, at);
                break;
            default:  // cancelled: the browser took the touch, so it ends without a tap
                input.pointer().Cancel(id);
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    const Vec2 position = Point(input, event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input.pointer().Move(kMousePointer, position);
        return EM_FALSE;
    }
    if (event->button != 0)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        input.pointer().Press(kMousePointer, position);
    else
        input.pointer().Release(kMousePointer, position);
    return EM_TRUE;
}
}  // namespace

namespace {
// Binds every pointer callback of the page to `input`, or unbinds them all when it is null.
void Bind(WebInput* input) {
    const em_touch_callback_func touch = input != nullptr ? OnTouch : nullptr;
    const em_mouse_callback_func mouse = input != nullptr ? OnMouse : nullptr;
    emscripten_set_touchstart_callback(kCanvas, input, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, input, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, input, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, input, EM_TRUE, touch);
    emscripten_set_mousedown_callback(kCanvas, input, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, mouse);
}
}  // namespace

WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas) {
    Bind(this);
}

WebInput::~WebInput() {
    Bind(nullptr);
}

}  // namespace platform
