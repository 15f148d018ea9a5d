// Mouse, touch and keyboard events. Touches arrive both as finger events and as synthesized
// mouse events; the synthesized ones are dropped so one finger is never two presses.
#include "platform/sdl/sdl_input.h"

namespace platform {
namespace {
Vec2 MapPoint(Vec2 windowPoint, const ViewMapping& m) {
    return WindowToVirtual(windowPoint, m.pixelsPerPoint, m.drawableHeight, m.view, m.virtualSize);
}
}  // namespace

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
    for (std::size_t k = 1; k < tapped_.size(); ++k) raw.keys[k] = raw.keys[k] || tapped_[k];
    tapped_ = {};
}

void SdlInput::CancelPointer() {
    pointer_.CancelAll();
}

Key SdlInput::KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_B:
            return Key::B;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_L:
            return Key::L;
        case SDL_SCANCODE_M:
            return Key::M;
        case SDL_SCANCODE_N:
            return Key::N;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_X:
            return Key::X;
        case SDL_SCANCODE_Z:
            return Key::Z;
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        default:
            return Key::Unknown;
    }
}

}  // namespace platform
