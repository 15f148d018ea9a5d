// Input state sampled once per frame in the input phase: the single pointer (mouse or touch),
// keyboard keys and the multi-touch switch. Back ends (window, headless script) write the raw
// state; game code reads it through the static accessors.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace platform {

enum class Key {
    Unknown,
    Escape,
    Space,
    Enter,
    R,
    F11,
    A,
    B,
    C,
    D,
    E,
    L,
    M,
    N,
    P,
    S,
    W,
    Q,
    X,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    LeftAlt,
    Count
};

// What a back end reports for the frame about to run.
struct RawInput {
    bool pointerDown = false;
    Vec2 pointerPosition{0, 0};  // screen pixels, origin bottom-left
    int touchCount = 0;
    std::array<bool, static_cast<int>(Key::Count)> keys{};
};

class Input {
public:
    // Engine side: turn the raw state into this frame's edges.
    void Sample(const RawInput& raw);

    bool pointerDown() const { return down_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    int touchCount() const { return touchCount_; }
    bool KeyHeld(platform::Key k) const { return keys_[Index(k)]; }
    bool KeyDown(platform::Key k) const { return keys_[Index(k)] && !previousKeys_[Index(k)]; }

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool value) { multiTouch_ = value; }

    // Static facade for game code (the engine's current input).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKey(platform::Key k);
    static bool GetKeyDown(platform::Key k);
    static int TouchCount();
    static bool MultiTouchEnabled();
    static void SetMultiTouch(bool value);

private:
    static int Index(platform::Key k) { return static_cast<int>(k); }
    bool down_ = false, pressed_ = false, released_ = false, multiTouch_ = true;
    Vec2 position_{0, 0};
    int touchCount_ = 0;
    std::array<bool, static_cast<int>(Key::Count)> keys_{}, previousKeys_{};
};

}  // namespace platform
