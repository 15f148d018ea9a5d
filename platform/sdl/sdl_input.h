// Mouse, touch and keyboard from SDL events, folded into the engine's raw input: mouse and
// fingers share the single pointer (origin bottom-left, virtual-screen pixels, mapped through
// the letterbox). Fed by the event pump before each frame. Internal to platform/sdl.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/core/input.h"
#include "platform/core/single_pointer.h"
#include "platform/gl/letterbox.h"

namespace platform {

// How window points map onto the virtual screen this frame.
struct ViewMapping {
    Vec2 windowSize;
    float pixelsPerPoint = 1;
    int drawableHeight = 0;
    PixelRect view;
    Vec2 virtualSize;
};

class SdlInput {
public:
    // Mouse, finger and key events; everything else is ignored.
    void Handle(const SDL_Event& event, const ViewMapping& mapping);
    // Pointer and touch count from the events so far; keys held now or pressed since the last
    // sample (a tap shorter than a frame still reaches the game).
    RawInput Sample();
    // Lets the pointer go (focus loss: a button released outside the window never arrives).
    void ReleaseAll();

    static Key KeyOf(SDL_Scancode code);

private:
    void OnFinger(const SDL_TouchFingerEvent& event, const ViewMapping& mapping);

    SinglePointer pointer_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> tapped_{};
};

}  // namespace platform
