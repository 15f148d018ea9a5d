// The page's touch and mouse callbacks (Emscripten's HTML5 API). Touch events are cancelled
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
    const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        if (lifted) {
            input.pointer().Lift(touch.identifier);
        } else {
            input.pointer().Finger(touch.identifier, Point(input, touch.clientX, touch.clientY));
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<WebInput*>(data);
    const Vec2 position = Point(input, event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input.pointer().MouseMove(position);
        return EM_FALSE;
    }
    if (event->button != 0)
        return EM_FALSE;
    input.pointer().MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, position);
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
