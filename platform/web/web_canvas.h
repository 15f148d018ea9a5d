// The page's canvas and its WebGL 2 context. The canvas fills the page from its top-left
// corner (the page's style sees to it); before the first frame and before each frame after the
// page was resized (a rotation, a zoom, a window dragged wider) it takes the CSS size times the
// device-pixel ratio as its pixel size, so the game draws sharp on a phone's dense screen, and
// the portrait view is letterboxed into whatever shape the page has. Internal to platform/web.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/letterbox.h"

namespace platform {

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
    PixelRect view() const { return FitLetterbox(width_, height_, virtualSize_); }
    Vec2 virtualSize() const { return virtualSize_; }
    // A point in CSS pixels from the canvas's top-left corner, on the virtual screen.
    Vec2 ToVirtual(Vec2 cssPoint) const;

private:
    explicit WebCanvas(Vec2 virtualSize) : virtualSize_(virtualSize) {}
    friend struct WebCanvasEvents;

    Vec2 virtualSize_;
    int context_ = 0;
    double cssWidth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = true;  // the first frame fits the canvas
};

}  // namespace platform
