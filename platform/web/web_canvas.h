// The page's canvas and its WebGL 2 context. The canvas fills the page from its top-left
// corner (the page's style sees to it); before the first frame and before each frame after the
// page was resized (a rotation, a zoom, a window dragged wider) it takes the CSS size times the
// device-pixel ratio as its pixel size, within the page's render limits (the browser scales the
// back buffer up to the screen), and the portrait view is letterboxed into whatever shape the
// page has. Internal to platform/web.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/letterbox.h"

namespace platform {

// How many pixels the back buffer may have, authored in the page (index.html, whose values
// replace these): software and phone GPUs alike pay for every pixel, and on a dense screen
// the eye gains little from the last of them.
struct WebRenderLimits {
    double maxPixelRatio = 2;          // back-buffer pixels per CSS pixel at most
    double maxPixels = 1080 * 2340;    // back-buffer pixels at most
    double antialiasUpToRatio = 1.25;  // multisampling only up to this back-buffer ratio
};

// Back-buffer pixels per CSS pixel for a canvas of the given CSS size on a screen of
// `devicePixelRatio`: the device's ratio, capped by both limits.
double BackBufferRatio(double cssWidth, double cssHeight, double devicePixelRatio,
                       const WebRenderLimits& limits);

class WebCanvas {
public:
    // The canvas with a current WebGL 2 context; null with `error` set when the browser gives
    // none (the page has already told the player when WebGL 2 is missing altogether).
    static std::unique_ptr<WebCanvas> Open(Vec2 virtualSize, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the pixel size to the CSS size and the device-pixel ratio when the page was
    // resized since the last call (they change only then).
    void FitIfResized();

    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }
    // Drawable pixels per CSS pixel: the device-pixel ratio, as rounding left it.
    float pixelsPerPoint() const;
    // The view grows to the canvas's aspect within the limits the window keeps too, so a tall
    // phone sees more road and a wide screen a wider view instead of black bands.
    PixelRect view() const { return FitAdaptiveView(width_, height_, baseSize_).view; }
    Vec2 virtualSize() const { return FitAdaptiveView(width_, height_, baseSize_).virtualSize; }
    // A point in CSS pixels from the canvas's top-left corner, on the virtual screen.
    Vec2 ToVirtual(Vec2 cssPoint) const;
    // A virtual-screen point, in CSS pixels from the canvas's top-left corner.
    Vec2 ToCss(Vec2 virtualPoint) const;
    bool antialiased() const { return antialiased_; }

private:
    WebCanvas(Vec2 virtualSize, const WebRenderLimits& limits)
        : baseSize_(virtualSize), limits_(limits) {}
    friend struct WebCanvasEvents;

    Vec2 baseSize_;  // the authored portrait screen the view grows from
    WebRenderLimits limits_;
    bool antialiased_ = false;
    int context_ = 0;
    double cssWidth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = true;  // the first frame fits the canvas
};

}  // namespace platform
