// Gamepads: hot-plug bookkeeping (event pump), the stick-as-finger mapping (input phase) and
// rumble (whenever the haptics ask).
#include "platform/sdl/gamepads.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Strict lower bound: a tilt of exactly 0.2 counts. Output is not rescaled past the zone, so
// dragging starts at a fifth of full speed, not from zero.
constexpr float kDeadZone = 0.2f;
// A full stick tilt drags the pointer across this share of the screen width per second.
constexpr float kScreensPerSecond = 0.9f;
// Where a pad press puts the finger: mid-screen, in the lower third where a thumb rests.
constexpr Vec2 kPressPoint{0.5f, 0.3f};
}  // namespace

Gamepads::Gamepads() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Pads are closed first, while the subsystem that owns their handles is still running.
Gamepads::~Gamepads() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr)
        return;
    // A pad already open under this instance (the added event repeats at start-up) stays once.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL hands back the same handle, with its reference count raised, for a device that is
    // already open; closing the duplicate drops only that extra reference.
    for (SDL_GameController* p : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
            SDL_GameControllerClose(pad);
            return;
        }
    }
    pads_.push_back(pad);
}

void Gamepads::Close(SDL_JoystickID id) {
    std::erase_if(pads_, [id](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id)
            return false;
        SDL_GameControllerClose(pad);
        return true;
    });
    if (pads_.empty())
        steering_ = false;
}

// `which` means different things in the two events: a device index when a pad is added, a joystick
// instance id when one is removed. Hence the different parameters of Open and Close.
void Gamepads::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        Open(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        Close(event.cdevice.which);
}

float Gamepads::StickX() const {
    float strongest = 0;
    for (SDL_GameController* pad : pads_) {
        const float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
        if (std::abs(x) > std::abs(strongest))
            strongest = x;
    }
    // The raw axis reaches -32768, which divides to just below -1, so the result is clamped.
    return std::abs(strongest) < kDeadZone ? 0.0f : std::clamp(strongest, -1.0f, 1.0f);
}

bool Gamepads::Held(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [button](SDL_GameController* pad) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    });
}

// Keys are only ever switched on here, so one already held in `keys` stays held whatever the pads
// say.
void Gamepads::ApplyKeys(KeyStates& keys) const {
    if (pads_.empty())
        return;
    auto key = [&keys](Key k) -> bool& { return keys[static_cast<std::size_t>(k)]; };
    key(Key::Left) = key(Key::Left) || Held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    key(Key::Right) = key(Key::Right) || Held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    key(Key::Up) = key(Key::Up) || Held(SDL_CONTROLLER_BUTTON_DPAD_UP);
    key(Key::Down) = key(Key::Down) || Held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    key(Key::Enter) = key(Key::Enter) || Held(SDL_CONTROLLER_BUTTON_START);
}

// Called once per frame: the first wanting frame presses and moves, later ones only move, and the
// first frame without A or stick releases at the last position.
void Gamepads::Steer(SinglePointer& pointer, Vec2 screenSize, double dt) {
    const float stick = pads_.empty() ? 0.0f : StickX();
    const bool wantsPointer = !pads_.empty() && (Held(SDL_CONTROLLER_BUTTON_A) || stick != 0.0f);
    if (!wantsPointer) {
        if (steering_)
            pointer.Release(kGamepadPointer, pointer_);
        steering_ = false;
        return;
    }
    if (!steering_) {
        pointer_ = kPressPoint * screenSize;
        pointer.Press(kGamepadPointer, pointer_);
    }
    steering_ = true;
    // Scaling by `dt` keeps the speed independent of frame rate: stick 0.5, width 1000 and dt 0.02
    // move it 0.5 * 0.9 * 1000 * 0.02 = 9 units. The height stays where the press put it.
    pointer_.x =
        std::clamp(pointer_.x + stick * kScreensPerSecond * screenSize.x * static_cast<float>(dt),
                   0.0f, screenSize.x);
    pointer.Move(kGamepadPointer, pointer_);
}

void Gamepads::Rumble(float lowFrequency, float highFrequency, double seconds) {
    // Clamping comes before the cast because converting an out-of-range float to an integer is
    // undefined; 0.5 becomes 32767.
    auto strength = [](float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 65535); };
    // Durations are capped at ten seconds; 0.25 gives 250 ms.
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0, 10.0) * 1000.0);
    for (SDL_GameController* pad : pads_) {
        SDL_GameControllerRumble(pad, strength(lowFrequency), strength(highFrequency), ms);
    }
}

}  // namespace platform
