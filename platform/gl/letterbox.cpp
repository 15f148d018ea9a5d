// Letterbox and adaptive-view arithmetic. Rounding keeps the view inside the drawable, and the
// mapping from the window clamps into [0, size] so the UI never sees a pointer off the virtual
// screen.
#include "platform/gl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Fits a view into a drawable and maps window points back through it, keeping no state between
// calls. FitAdaptiveView picks the virtual size and calls FitLetterbox only when the drawable's
// shape lies outside the limits. Their rectangle and size are what WindowToVirtual takes. Empty
// sizes are handled before anything is divided by them.
PixelRect FitLetterbox(int drawableWidth, int drawableHeight, Vec2 virtualSize) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || virtualSize.x <= 0 || virtualSize.y <= 0) {
        return {};
    }
    const double aspect = static_cast<double>(virtualSize.x) / virtualSize.y;
    int width = drawableWidth;
    int height = static_cast<int>(std::lround(width / aspect));
    // Full width is tried first, then full height: a 1080 x 1920 screen in a 1920 x 1080 drawable
    // would need height 3413, so height becomes 1080 and width 608, starting at x = 656.
    if (height > drawableHeight) {
        height = drawableHeight;
        width = std::min(drawableWidth, static_cast<int>(std::lround(height * aspect)));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

AdaptiveView FitAdaptiveView(int drawableWidth, int drawableHeight, Vec2 baseSize) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || baseSize.x <= 0 || baseSize.y <= 0)
        return {{}, baseSize};
    const float drawableAspect = static_cast<float>(drawableWidth) / drawableHeight;
    const float aspect = std::clamp(drawableAspect, kTallestViewAspect, kWidestViewAspect);
    Vec2 size = baseSize;
    // Comparing whole pixels keeps a tiny float error in the aspect from growing the base size. At
    // aspect 0.45, 1080 x 1920 becomes 1080 x 2400.
    if (std::lround(baseSize.x / aspect) > std::lround(baseSize.y))
        size.y = std::round(baseSize.x / aspect);
    else if (std::lround(baseSize.y * aspect) > std::lround(baseSize.x))
        size.x = std::round(baseSize.y * aspect);
    // Exact equality works because clamp returns a value within the limits unchanged.
    const PixelRect view = aspect == drawableAspect
                               ? PixelRect{0, 0, drawableWidth, drawableHeight}
                               : FitLetterbox(drawableWidth, drawableHeight, size);
    return {view, size};
}

Vec2 WindowToVirtual(Vec2 windowPoint, float pixelsPerPoint, int drawableHeight,
                     const PixelRect& view, Vec2 virtualSize) {
    if (view.width <= 0 || view.height <= 0)
        return {0, 0};
    const float px = windowPoint.x * pixelsPerPoint;
    // Window y runs down and the view's y runs up, hence the flip.
    const float pyFromBottom = static_cast<float>(drawableHeight) - windowPoint.y * pixelsPerPoint;
    const float u = (px - static_cast<float>(view.x)) / static_cast<float>(view.width);
    const float v = (pyFromBottom - static_cast<float>(view.y)) / static_cast<float>(view.height);
    return {std::clamp(u, 0.0f, 1.0f) * virtualSize.x, std::clamp(v, 0.0f, 1.0f) * virtualSize.y};
}

}  // namespace platform
