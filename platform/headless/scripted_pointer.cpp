// The scripted pointer: one finger on the virtual screen, fed through the same single-pointer
// rule as a window's fingers, so the engine sees the same events a real finger produces.
#include "platform/headless/scripted_pointer.h"

#include <algorithm>

namespace platform {

ScriptedPointer::ScriptedPointer(ScriptedInput& input, Vec2 screenSize)
    : input_(input), screenSize_(screenSize) {}

Vec2 ScriptedPointer::Clamped(Vec2 position) const {
    return {std::clamp(position.x, 0.0f, screenSize_.x),
            std::clamp(position.y, 0.0f, screenSize_.y)};
}

void ScriptedPointer::Press(Vec2 position) {
    position_ = Clamped(position);
    input_.pointer.Press(kFinger, position_);
}

void ScriptedPointer::MoveTo(Vec2 position) {
    position_ = Clamped(position);
    if (down())
        input_.pointer.Move(kFinger, position_);
}

void ScriptedPointer::MoveBy(Vec2 offset) {
    MoveTo(position() + offset);
}

void ScriptedPointer::Release() {
    if (down())
        input_.pointer.Release(kFinger, input_.pointer.position());
}

void ScriptedPointer::SetKey(Key key, bool held) {
    input_.keys[static_cast<std::size_t>(key)] = held;
}

}  // namespace platform
