// The canvas and its WebGL 2 context through Emscripten's HTML5 API. The context keeps no
// drawing buffer between frames (the browser shows each frame as the frame loop returns) and
// has a depth and a stencil buffer as the desktop's has. The page's render limits come from
// the page once, when the canvas opens.
#include "platform/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

extern "C" void wingrun_web_render_limits(double* maxPixelRatio, double* maxPixels,
                                          double* antialiasUpToRatio);

namespace platform {
namespace {
constexpr const char* kCanvas = "#canvas";

WebRenderLimits PageRenderLimits() {
    WebRenderLimits limits;
    wingrun_web_render_limits(&limits.maxPixelRatio, &limits.maxPixels, &limits.antialiasUpToRatio);
    return limits;
}
}  // namespace

// Back-buffer pixels per CSS pixel: the device's ratio, capped first by maxPixelRatio and then by
// the total pixel count. For example, a 400 x 800 canvas at device ratio 3, with limits of 2 and
// 1,000,000 pixels, starts at 2. That would need 1,280,000 pixels, so the ratio drops to
// sqrt(1,000,000 / 320,000), about 1.77, and the buffer becomes 707 x 1414.
double BackBufferRatio(double cssWidth, double cssHeight, double devicePixelRatio,
                       const WebRenderLimits& limits) {
    double ratio = std::min(devicePixelRatio, limits.maxPixelRatio);
    const double cssPixels = cssWidth * cssHeight;
    // The ratio scales both sides, so the pixel count grows with its square. A canvas with no area
    // skips the cap, which would divide by zero.
    if (cssPixels > 0 && cssPixels * ratio * ratio > limits.maxPixels)
        ratio = std::sqrt(limits.maxPixels / cssPixels);
    return std::max(ratio, 0.0);
}

// The page's resize event marks the canvas for fitting before the next frame.
struct WebCanvasEvents {
    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
        // Only sets a flag, because resizing a canvas clears its drawing buffer; FitIfResized does
        // the work just before a frame is drawn. `data` is the canvas registered in Open.
        static_cast<WebCanvas*>(data)->resized_ = true;
        return EM_FALSE;
    }
};

std::unique_ptr<WebCanvas> WebCanvas::Open(Vec2 virtualSize, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults first, so the attributes not set below have defined values.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    // Multisampling pays where pixels are large; on a dense back buffer its cost buys little.
    const WebRenderLimits limits = PageRenderLimits();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio =
        BackBufferRatio(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), limits);
    // Multisampling is fixed when a context is created, so the ratio at opening decides it and
    // later resizes do not change it.
    attributes.antialias = ratio <= limits.antialiasUpToRatio ? EM_TRUE : EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser gives the page no WebGL 2 context";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No WebCanvas owns the context yet, so it is destroyed by hand; once context_ is set
        // below, the destructor does this.
        emscripten_webgl_destroy_context(context);
        error = "the page's WebGL 2 context could not be made current";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(virtualSize, limits));
    canvas->antialiased_ = attributes.antialias == EM_TRUE;
    canvas->context_ = static_cast<int>(context);
    // The window keeps this raw pointer. Moving the unique_ptr leaves the object's address
    // unchanged, and the destructor removes the callback.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas.get(), EM_FALSE,
                                   WebCanvasEvents::OnResize);
    canvas->FitIfResized();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // Unregistered first, so no resize event can reach a destroyed canvas.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebCanvas::FitIfResized() {
    if (!resized_)
        return;
    resized_ = false;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio =
        BackBufferRatio(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), limits_);
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // Stored before the early return, because the CSS size can change while the buffer does not.
    // Under a 1,000,000 pixel cap, 400 x 800 and 500 x 1000 both give 707 x 1414, yet
    // pixelsPerPoint falls from about 1.77 to 1.41, and pointer mapping needs the new value.
    cssWidth_ = cssWidth;
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size is
    // left alone.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
}

float WebCanvas::pixelsPerPoint() const {
    // Uses the rounded buffer width, so it matches the real pixels rather than the ideal ratio.
    // One factor serves both axes, as both were scaled by the same ratio.
    return cssWidth_ > 0 ? static_cast<float>(width_ / cssWidth_) : 1.0f;
}

Vec2 WebCanvas::ToVirtual(Vec2 cssPoint) const {
    return WindowToVirtual(cssPoint, pixelsPerPoint(), height_, view(), virtualSize());
}

// Goes from the virtual screen to buffer pixels inside the letterbox, then to CSS pixels, flipping
// y because CSS counts from the top. With a 540 x 960 virtual screen filling a 1080 x 1920 buffer
// at 2 pixels per point, (270, 240) becomes pixel (540, 480) from the bottom, then CSS (270, 720).
Vec2 WebCanvas::ToCss(Vec2 virtualPoint) const {
    const PixelRect shown = view();
    const Vec2 size = virtualSize();
    if (size.x <= 0 || size.y <= 0)
        return {0, 0};
    const float perPoint = pixelsPerPoint();
    const float px = static_cast<float>(shown.x) + virtualPoint.x / size.x * shown.width;
    const float pyFromBottom = static_cast<float>(shown.y) + virtualPoint.y / size.y * shown.height;
    return {px / perPoint, (static_cast<float>(height_) - pyFromBottom) / perPoint};
}

}  // namespace platform
