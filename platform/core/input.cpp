// Input state: edges (pressed/released this frame) come from the frame's events, so a press
// and a release within one frame are both seen.
#include "platform/core/input.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {
namespace {

// Indexed by Key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "",       "Escape", "Space",  "Enter",  "R",      "F11",    "A",      "B",         "C",
    "D",      "E",      "L",      "M",      "N",      "P",      "S",      "W",         "Q",
    "X",      "Z",      "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",    "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Left",   "Right",  "Up",     "Down",   "LeftShift", "LeftAlt"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // The bounds check covers Key::Count and values cast from outside the enum, which get an empty
    // view instead of a read past the table.
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view();
}

Key KeyNamed(std::string_view name) {
    // Index 0 is Unknown, already the answer when nothing matches, so the search starts at 1.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name)
            return static_cast<Key>(i);
    }
    return Key::Unknown;
}

void Input::BeginFrame(const RawInput& raw) {
    // Only the edges are cleared: down_ and position_ carry over, so a pointer held through a
    // frame without events still reads as down.
    pressed_ = false;
    released_ = false;
    pointersDown_ = raw.pointersDown;
    events_.assign(raw.pointerEvents.begin(), raw.pointerEvents.end());
    // Must run before keys_ is overwritten, since KeyDown reports a key that is held now and was
    // not held in the previous frame.
    previousKeys_ = keys_;
    keys_ = raw.keys;
}

void Input::Apply(const PointerEvent& event) {
    position_ = event.position;
    switch (event.kind) {
        case PointerEventKind::Down:
            down_ = true;
            pressed_ = true;
            break;
        case PointerEventKind::Move:
            break;
        case PointerEventKind::Up:
        case PointerEventKind::Cancel:
            // pressed_ is left alone, so Down then Up in one frame ends with pressed and released
            // both true and down false.
            down_ = false;
            released_ = true;
            break;
    }
}

int Input::touchCount() const {
    if (!down_)
        return 0;
    // The back end's count is taken once per frame while down_ follows each event, so a tap that
    // has already ended can arrive with a count of 0 and still reads as 1 during its press. With
    // multi-touch off, three fingers also read as 1.
    return multiTouch_ ? std::max(1, pointersDown_) : 1;
}

namespace {
Input& Current() {
    return Engine::Current().input();
}
}  // namespace

bool Input::GetMouseButton(int button) {
    // Button 0 is the pointer; other buttons read as false without reaching the engine.
    return button == 0 && Current().pointerDown();
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current().pointerPressedThisFrame();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current().pointerReleasedThisFrame();
}
Vec2 Input::mousePosition() {
    return Current().pointerPosition();
}
bool Input::GetKey(platform::Key k) {
    return Current().KeyHeld(k);
}
bool Input::GetKeyDown(platform::Key k) {
    return Current().KeyDown(k);
}
int Input::TouchCount() {
    return Current().touchCount();
}
bool Input::MultiTouchEnabled() {
    return Current().multiTouchEnabled();
}
void Input::SetMultiTouch(bool value) {
    Current().SetMultiTouchEnabled(value);
}

}  // namespace platform
