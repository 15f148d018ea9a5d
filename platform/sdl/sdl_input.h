// Mouse, touch and keyboard from SDL events, folded into the engine's raw input: mouse and
// fingers feed the single pointer's event queue (origin bottom-left, virtual-screen pixels,
// mapped through the letterbox). Fed by the event pump before each frame. Internal to
// platform/sdl.
#pragma once

#include <SDL.h>

#include <array>
#include <string>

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
    // The pointer events since the last poll, in order; keys held now or pressed since the last
    // poll (a tap shorter than a frame still reaches the game).
    void Poll(RawInput& raw);
    // Ends the press without a release (focus loss: a button released outside the window never
    // arrives).
    void CancelPointer();
    SinglePointer& pointer() { return pointer_; }

    static Key KeyOf(SDL_Scancode code);
    // SDL's name of the scancode of `key` (as SDL_GetScancodeFromName reads it).
    static std::string ScancodeName(Key key);

private:
    void OnMouseButton(const SDL_MouseButtonEvent& event, const ViewMapping& mapping);
    void OnFinger(const SDL_TouchFingerEvent& event, const ViewMapping& mapping);

    SinglePointer pointer_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> tapped_{};
};

}  // namespace platform
