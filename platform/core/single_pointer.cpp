// The single-pointer rule over fingers and a mouse. Back ends drop the mouse events their
// platform makes up from touches, so one finger is never two presses here.
#include "platform/core/single_pointer.h"

#include <algorithm>

namespace platform {

void SinglePointer::Finger(std::int64_t id, Vec2 position) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == fingers_.end()) {
        fingers_.push_back({id, position});
    } else {
        it->position = position;
    }
}

void SinglePointer::Lift(std::int64_t id) {
    std::erase_if(fingers_, [id](const Touch& t) { return t.id == id; });
}

void SinglePointer::MouseButton(bool down, Vec2 position) {
    mouseDown_ = down;
    mousePosition_ = position;
}

void SinglePointer::MouseMove(Vec2 position) {
    mousePosition_ = position;
}

void SinglePointer::ReleaseAll() {
    fingers_.clear();
    mouseDown_ = false;
}

RawInput SinglePointer::Sample() const {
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
