// Input of a frame in the input phase: the pointer events the back end queued since the last
// frame (in order, each with its position and pointer), keyboard keys and the multi-touch
// switch. The engine applies the events one by one as it routes them to the UI, so the state
// game code reads during a press or a release is the state of that event; after the phase it is
// the state at the frame's last event. Game code reads it through the static accessors.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/pointer_event.h"
#include "platform/core/single_pointer.h"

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

using KeyStates = std::array<bool, static_cast<int>(Key::Count)>;

// The one table of key names, as content, recordings and back ends spell them ("Space",
// "Alpha1", "LeftShift"); Unknown and Count have none.
std::string_view KeyName(Key key);
// The key of a name, or Unknown for a name that is no key's.
Key KeyNamed(std::string_view name);

// What a back end reports for the frame about to run.
struct RawInput {
    std::vector<PointerEvent> pointerEvents;  // since the last frame, oldest first
    int pointersDown = 0;                     // fingers (and mouse) down now, ignored ones too
    KeyStates keys{};
};

// The input a program writes between frames (tests, bots, replays): the pointer goes through
// the same single-pointer rule as a window's, keys are held until let go.
struct ScriptedInput {
    SinglePointer pointer;
    KeyStates keys{};

    void Poll(RawInput& raw) {
        pointer.Drain(raw);
        raw.keys = keys;
    }
};

class Input {
public:
    // Engine side, in the input phase: the frame's keys and event list, then each pointer event
    // in order.
    void BeginFrame(const RawInput& raw);
    void Apply(const PointerEvent& event);
    // This frame's pointer events, oldest first.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    bool pointerDown() const { return down_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    int touchCount() const;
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
    int pointersDown_ = 0;
    KeyStates keys_{}, previousKeys_{};
    std::vector<PointerEvent> events_;
};

}  // namespace platform
