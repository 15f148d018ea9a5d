// A scripted pointer: presses, moves and releases the single pointer and holds keys by writing
// the engine's scripted input, which the input phase of the next frame samples. Tests and the
// autoplay bot use it between frames; positions are screen pixels, origin bottom-left.
#pragma once

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class ScriptedPointer {
public:
    // Writes into `input` (normally `engine.scriptedInput()`); `screenSize` maps viewport
    // fractions to pixels.
    ScriptedPointer(RawInput& input, Vec2 screenSize);

    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    // Moves by a pixel offset, kept on the screen.
    void MoveBy(Vec2 offset);
    void Release();
    bool down() const { return input_.pointerDown; }
    Vec2 position() const { return input_.pointerPosition; }

    // (0, 0) is the bottom-left corner of the screen, (1, 1) the top-right one.
    Vec2 ViewportToScreen(Vec2 viewport) const { return viewport * screenSize_; }

    void SetKey(Key key, bool held);

private:
    Vec2 Clamped(Vec2 position) const;

    RawInput& input_;
    Vec2 screenSize_;
};

}  // namespace platform
