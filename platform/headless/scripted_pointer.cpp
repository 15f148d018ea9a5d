// The scripted pointer: one finger on the virtual screen. A press counts one touch, a release
// none, so the engine sees the same edges a real finger produces.
#include "platform/headless/scripted_pointer.h"

#include <algorithm>

namespace platform {

ScriptedPointer::ScriptedPointer(RawInput& input, Vec2 screenSize)
    : input_(input), screenSize_(screenSize) {}

Vec2 ScriptedPointer::Clamped(Vec2 position) const {
    return {std::clamp(position.x, 0.0f, screenSize_.x),
            std::clamp(position.y, 0.0f, screenSize_.y)};
}

void ScriptedPointer::Press(Vec2 position) {
    input_.pointerPosition = Clamped(position);
    input_.pointerDown = true;
    input_.touchCount = 1;
}

void ScriptedPointer::MoveTo(Vec2 position) {
    input_.pointerPosition = Clamped(position);
}

void ScriptedPointer::MoveBy(Vec2 offset) {
    MoveTo(input_.pointerPosition + offset);
}

void ScriptedPointer::Release() {
    input_.pointerDown = false;
    input_.touchCount = 0;
}

void ScriptedPointer::SetKey(Key key, bool held) {
    input_.keys[static_cast<std::size_t>(key)] = held;
}

}  // namespace platform
