// Letterbox: where the portrait view sits inside a window of any shape, and how a point in the
// window maps to the virtual screen. Used by the window's input sampling and by the renderer's
// viewport; pure arithmetic, no SDL.
#pragma once

#include "platform/core/math.h"

namespace platform {

// A rectangle of drawable pixels, origin bottom-left (OpenGL's viewport convention).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of the virtual screen's aspect that fits the drawable, centred; bars
// fill the rest. A drawable of zero size (minimised window) gives an empty rectangle.
PixelRect FitLetterbox(int drawableWidth, int drawableHeight, Vec2 virtualSize);

// A window point (window coordinates, origin top-left, as the window system reports them) to
// virtual-screen pixels (origin bottom-left). `pixelsPerPoint` is drawable size / window size
// (2 on a high-DPI screen). Points over the bars are clamped to the nearest edge of the view.
Vec2 WindowToVirtual(Vec2 windowPoint, float pixelsPerPoint, int drawableHeight,
                     const PixelRect& view, Vec2 virtualSize);

}  // namespace platform
