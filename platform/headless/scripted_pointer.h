// A scripted pointer: one finger that presses, moves and lifts on the virtual screen, and held
// keys, written into the engine's scripted input between frames; the next frame's input phase
// routes its events in order, so a press and a release before one frame are a tap within that
// frame. Tests and the bots use it; positions are screen pixels, origin bottom-left.
#pragma once

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class ScriptedPointer {
public:
    // The finger's id in the pointer events it makes.
    static constexpr PointerId kFinger = 0;

    // Writes into `input` (normally `engine.scriptedInput()`); `screenSize` maps viewport
    // fractions to pixels.
    ScriptedPointer(ScriptedInput& input, Vec2 screenSize);

    // Puts the finger down at `position` (a finger already down moves there).
    void Press(Vec2 position);
    // Moves the finger; while it is up, only where the next press would be is remembered.
    void MoveTo(Vec2 position);
    // Moves by a pixel offset, kept on the screen.
    void MoveBy(Vec2 offset);
    // Lifts the finger where it is; nothing happens while it is up.
    void Release();
    bool down() const { return input_.pointer.down(); }
    Vec2 position() const { return down() ? input_.pointer.position() : position_; }

    // (0, 0) is the bottom-left corner of the screen, (1, 1) the top-right one.
    Vec2 ViewportToScreen(Vec2 viewport) const { return viewport * screenSize_; }

    void SetKey(Key key, bool held);

private:
    Vec2 Clamped(Vec2 position) const;

    ScriptedInput& input_;
    Vec2 screenSize_;
    Vec2 position_{0, 0};  // where the finger is, or was last
};

}  // namespace platform
