// Back end interface: what the frame loop needs from a window (platform/sdl) or from the
// headless null back end (platform/headless): this frame's raw input, the screen size, and
// drawing the frame in the render phase.
#pragma once

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Input phase: appends the pointer events queued since the last frame to `raw` (whose
    // event list arrives empty) and sets the pointers down and the keys held.
    virtual void PollInput(RawInput& raw) = 0;
    // Render phase: draw the active scene's model; returns the draw calls issued.
    virtual int Render(Engine& engine) = 0;
    // Screen size in pixels (the virtual screen when headless).
    virtual Vec2 ScreenSize() const = 0;
    // Gamepad rumble for haptic feedback: both motors' strengths in 0..1 for `seconds`. Back
    // ends without a rumbling device ignore it.
    virtual void Rumble(float /*lowFrequency*/, float /*highFrequency*/, double /*seconds*/) {}
};

}  // namespace platform
