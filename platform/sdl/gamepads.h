// Gamepads with hot-plug: controllers are opened when they appear and closed when they go, in
// the event pump before each frame. The left stick and the A button drive the gamepad's
// pointer, which counts when no mouse or finger holds the pointer; rumble plays on every open pad.
// Internal to platform/sdl.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Device added/removed and button events; other events are ignored.
    void Handle(const SDL_Event& event);
    int count() const { return static_cast<int>(pads_.size()); }

    // Steers the pointer when a pad wants it: holding A or tilting the left stick presses the
    // gamepad's pointer; the stick drags it sideways from where the press began; letting both
    // go releases it. The single-pointer rule ignores it while a mouse or finger holds the
    // pointer. `screenSize` is the virtual screen; `dt` the frame's real delta.
    void Steer(SinglePointer& pointer, Vec2 screenSize, double dt);
    // Adds the held pad buttons to `keys`.
    void ApplyKeys(KeyStates& keys) const;

    // Both motors of every open pad, each strength in [0, 1], for `seconds`.
    void Rumble(float lowFrequency, float highFrequency, double seconds);

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    float StickX() const;
    bool Held(SDL_GameControllerButton button) const;

    std::vector<SDL_GameController*> pads_;
    bool steering_ = false;
    Vec2 pointer_{0, 0};
};

}  // namespace platform
