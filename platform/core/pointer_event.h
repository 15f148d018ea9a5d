// One step of the pointer as a back end saw it: a press, a move or a release, with where it
// happened and which pointer made it (the mouse, a finger by its id, a gamepad's stick). The
// single-pointer rule turns a platform's events into these; the input phase routes them in
// order, so a tap that starts and ends within one frame is still a press and a release.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

using PointerId = std::int64_t;

// Fingers keep the platform's ids (zero and up); these stand for the other pointers.
inline constexpr PointerId kMousePointer = -1;
inline constexpr PointerId kGamepadPointer = -2;

enum class PointerEventKind : std::uint8_t {
    Down,
    Move,  // pressed and moving, or the mouse hovering while nothing is pressed
    Up,
    Cancel,  // the press ends without a release (focus lost, the system took the touch)
};

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Move;
    Vec2 position{0, 0};  // virtual-screen pixels, origin bottom-left
    PointerId pointer = kMousePointer;
};

}  // namespace platform
