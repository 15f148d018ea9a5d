// The browser back end: the canvas fits the page before a frame's input is read, so the input
// and the draw of a frame see the same letterbox.
#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/gl/gl_renderer.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"

extern "C" void wingrun_web_vibrate(int milliseconds);

namespace platform {

// The members depend on one another: the input is built from the canvas, and the renderer needs
// the canvas's GL context. Create and the destructor follow that order.
struct WebBackend::Impl {
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<WebInput> input;
    std::unique_ptr<GlRenderer> renderer;
    double lastRenderMs = 0;
};

WebBackend::WebBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<WebBackend> WebBackend::Create(const WebBackendOptions& options,
                                               std::string& error) {
    auto impl = std::make_unique<Impl>();
    // The canvas comes first because Open makes the GL context current, and the renderer builds
    // its GL objects in it. If a later step fails, the local impl frees what was already made and
    // `error` keeps the reason.
    impl->canvas = WebCanvas::Open(options.virtualSize, error);
    if (!impl->canvas)
        return nullptr;
    impl->renderer = GlRenderer::Create(options.contentDir, options.fontDir, error);
    if (!impl->renderer)
        return nullptr;
    impl->input = std::make_unique<WebInput>(*impl->canvas);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<WebBackend>(new WebBackend(std::move(impl)));
}

WebBackend::~WebBackend() {
    // The input goes before the canvas it was built from.
    impl_->input.reset();
    impl_->renderer.reset();  // GL objects go while the context still exists
    impl_->canvas.reset();
}

void WebBackend::PollInput(RawInput& raw) {
    // Costs only a flag test in frames without a resize.
    impl_->canvas->FitIfResized();
    impl_->input->pointer().Drain(raw);
}

int WebBackend::Render(Engine& engine) {
    // Measures the time this call holds the page's thread; the GPU may finish the drawing later.
    const double start = emscripten_get_now();
    const WebCanvas& canvas = *impl_->canvas;
    const int calls = impl_->renderer->Render(engine, canvas.view(), canvas.drawableWidth(),
                                              canvas.drawableHeight());
    impl_->lastRenderMs = emscripten_get_now() - start;
    return calls;
}

Vec2 WebBackend::ScreenSize() const {
    return impl_->canvas->virtualSize();
}

void WebBackend::Rumble(float lowFrequency, float highFrequency, double seconds) {
    // Strength becomes length: motors at 0.2 and 0.5 for 0.1 s give 100 ms * 0.5 = 50 ms. Values
    // above 1 count as 1, so the buzz never outlasts the requested time.
    const float strength = std::clamp(std::max(lowFrequency, highFrequency), 0.0f, 1.0f);
    const auto milliseconds = static_cast<int>(std::lround(seconds * 1000.0 * strength));
    // A zero strength, or a length that rounds to 0 ms, makes no call to the page.
    if (milliseconds > 0)
        wingrun_web_vibrate(milliseconds);
}

void WebBackend::ReleasePointer() {
    impl_->input->pointer().CancelAll();
}

double WebBackend::lastRenderMs() const {
    return impl_->lastRenderMs;
}

Vec2 WebBackend::ScreenToPage(Vec2 screenPoint) const {
    return impl_->canvas->ToCss(screenPoint);
}

int WebBackend::drawableWidth() const {
    return impl_->canvas->drawableWidth();
}

int WebBackend::drawableHeight() const {
    return impl_->canvas->drawableHeight();
}

bool WebBackend::antialiased() const {
    return impl_->canvas->antialiased();
}

}  // namespace platform
