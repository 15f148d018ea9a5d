// The single-pointer rule over the page's fingers and mouse. A browser also sends mouse
// events made up from touches unless the touch events are cancelled; the input callbacks
// cancel them, so one finger is never two presses here.
#include "platform/web/web_pointer.h"

#include <algorithm>

namespace platform {

void WebPointer::Finger(long id, Vec2 position) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == fingers_.end()) {
        fingers_.push_back({id, position});
    } else {
        it->position = position;
    }
}

void WebPointer::Lift(long id) {
    std::erase_if(fingers_, [id](const Touch& t) { return t.id == id; });
}

void WebPointer::MouseButton(bool down, Vec2 position) {
    mouseDown_ = down;
    mousePosition_ = position;
}

void WebPointer::MouseMove(Vec2 position) {
    mousePosition_ = position;
}

void WebPointer::ReleaseAll() {
    fingers_.clear();
    mouseDown_ = false;
}

RawInput WebPointer::Sample() const {
    RawInput raw;
    if (!fingers_.empty()) {
        raw.pointerDown = true;
        raw.pointerPosition = fingers_.front().position;
        raw.touchCount = static_cast<int>(fingers_.size());
    } else {
        raw.pointerDown = mouseDown_;
        raw.pointerPosition = mousePosition_;
        raw.touchCount = mouseDown_ ? 1 : 0;
    }
    return raw;
}

}  // namespace platform
