// Mouse, touch and keyboard events. Touches arrive both as finger events and as synthesized
// mouse events; the synthesized ones are dropped so one finger is never two presses.
#include "platform/sdl/sdl_input.h"

#include <string>
#include <string_view>

namespace platform {
namespace {
Vec2 MapPoint(Vec2 windowPoint, const ViewMapping& m) {
    return WindowToVirtual(windowPoint, m.pixelsPerPoint, m.drawableHeight, m.view, m.virtualSize);
}
}  // namespace

// Pointer events are queued at once, already in virtual-screen pixels, while a key press only
// leaves a mark in tapped_. Which keys are held is not tracked here; Poll asks SDL for that.
void SdlInput::Handle(const SDL_Event& event, const ViewMapping& mapping) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            pointer_.Move(kMousePointer,
                          MapPoint({float(event.motion.x), float(event.motion.y)}, mapping));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The button test covers releases as well as presses, so letting go of the right
            // button cannot end a press made with the left.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            OnMouseButton(event.button, mapping);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger, mapping);
            break;
        case SDL_KEYDOWN:
            tapped_[static_cast<std::size_t>(KeyOf(event.key.keysym.scancode))] = true;
            break;
        default:
            break;
    }
}

void SdlInput::OnMouseButton(const SDL_MouseButtonEvent& e, const ViewMapping& mapping) {
    const Vec2 position = MapPoint({float(e.x), float(e.y)}, mapping);
    if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer_.Press(kMousePointer, position);
    else
        pointer_.Release(kMousePointer, position);
}

// A finger at x = 0.5 in a window 540 points wide becomes 270 points, the same unit as the mouse,
// before mapping. The finger id serves as the pointer id, so the pointer can tell fingers apart.
void SdlInput::OnFinger(const SDL_TouchFingerEvent& e, const ViewMapping& mapping) {
    // Finger coordinates are fractions of the window.
    const Vec2 position =
        MapPoint({e.x * mapping.windowSize.x, e.y * mapping.windowSize.y}, mapping);
    switch (e.type) {
        case SDL_FINGERDOWN:
            pointer_.Press(e.fingerId, position);
            break;
        case SDL_FINGERMOTION:
            pointer_.Move(e.fingerId, position);
            break;
        default:
            pointer_.Release(e.fingerId, position);
            break;
    }
}

// Keys are only ever switched on here: an entry already true in `raw` stays true.
void SdlInput::Poll(RawInput& raw) {
    pointer_.Drain(raw);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        if (state[code] == 0)
            continue;
        const Key key = KeyOf(static_cast<SDL_Scancode>(code));
        if (key != Key::Unknown)
            raw.keys[static_cast<std::size_t>(key)] = true;
    }
    // A key pressed and released within one pump already reads as up in SDL's state, so its mark
    // is what reports it. Index 0 is skipped because it is the value that unfilled entries of the
    // KeyOf table hold.
    for (std::size_t k = 1; k < tapped_.size(); ++k) raw.keys[k] = raw.keys[k] || tapped_[k];
    // Cleared so that a tap counts for one poll only.
    tapped_ = {};
}

void SdlInput::CancelPointer() {
    pointer_.CancelAll();
}

Key SdlInput::KeyOf(SDL_Scancode code) {
    // Built once from the engine's key names, which SDL spells the same way but for the digits,
    // Enter and the modifiers' space.
    static const std::array<Key, SDL_NUM_SCANCODES> kKeys = [] {
        std::array<Key, SDL_NUM_SCANCODES> keys{};
        for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
            const auto key = static_cast<Key>(i);
            const SDL_Scancode scancode = SDL_GetScancodeFromName(ScancodeName(key).c_str());
            // Without this test, a name SDL does not know would write its key into the slot of the
            // unknown scancode.
            if (scancode != SDL_SCANCODE_UNKNOWN)
                keys[scancode] = key;
        }
        // The name lookup yields one scancode per key, so the keypad's Enter is added by hand.
        keys[SDL_SCANCODE_KP_ENTER] = Key::Enter;
        return keys;
    }();
    // The range check comes first because the code indexes the table directly.
    return code >= 0 && code < SDL_NUM_SCANCODES ? kKeys[code] : Key::Unknown;
}

std::string SdlInput::ScancodeName(Key key) {
    const std::string_view name = KeyName(key);
    // "Alpha7" becomes "7".
    if (name.starts_with("Alpha"))
        return std::string(name.substr(5));
    if (key == Key::Enter)
        return "Return";
    // "LeftShift" becomes "Left Shift", while the length test keeps a bare "Left" unchanged.
    if (name.starts_with("Left") && name.size() > 4)
        return "Left " + std::string(name.substr(4));
    return std::string(name);
}

}  // namespace platform
