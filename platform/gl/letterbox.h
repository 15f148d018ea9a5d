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

// The shapes of view (width / height) the game adapts to, from a tall phone's 9:21 to a
// desktop's 16:9: within them the view fills the drawable, beyond them it stops growing.
constexpr float kTallestViewAspect = 9.0f / 21.0f;
constexpr float kWidestViewAspect = 16.0f / 9.0f;

// A view that takes the drawable's shape instead of letterboxing a fixed one.
struct AdaptiveView {
    PixelRect view;    // where the view sits in the drawable
    Vec2 virtualSize;  // the virtual screen the game sees through it
};

// The whole drawable when its shape lies within the adaptive limits, else the largest centred
// rectangle of the nearest limit. The virtual screen is `baseSize` grown along one axis to the
// view's shape (taller on a tall phone, wider on a wide screen), in whole pixels, so a drawable
// of the base shape sees exactly `baseSize`. A drawable of zero size keeps `baseSize`.
AdaptiveView FitAdaptiveView(int drawableWidth, int drawableHeight, Vec2 baseSize);

// A window point (window coordinates, origin top-left, as the window system reports them) to
// virtual-screen pixels (origin bottom-left). `pixelsPerPoint` is drawable size / window size
// (2 on a high-DPI screen). Points over the bars are clamped to the nearest edge of the view.
Vec2 WindowToVirtual(Vec2 windowPoint, float pixelsPerPoint, int drawableHeight,
                     const PixelRect& view, Vec2 virtualSize);

}  // namespace platform
