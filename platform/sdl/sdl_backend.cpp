// The desktop back end: SDL owns the window and events, GlRenderer draws the model. Events are
// pumped by the desktop loop before each frame so that quit and focus changes are seen before
// the frame runs; the input phase then reads the state those events built.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gl/gl_renderer.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/render_settings_file.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/prefs.h"

namespace platform {

struct SdlBackend::Impl {
    Engine* engine = nullptr;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Gamepads> gamepads;
    std::unique_ptr<GlRenderer> renderer;
    SdlInput input;
    Uint64 lastPoll = 0;
    double lastRenderMs = 0;
    std::string capturePath;
    bool captureOk = true;
    bool scripted = false;
    RawInput dropped;   // the window's input while the pointer is scripted
    RawInput handover;  // the last events of the source switched away from

    // Events come in window points while the view is in drawable pixels, so both sizes go along;
    // the order of the values must match ViewMapping's fields.
    ViewMapping Mapping() const {
        return {window->windowSize(), window->pixelsPerPoint(), window->drawableHeight(),
                window->view(), window->virtualSize()};
    }
    void OnKey(const SDL_KeyboardEvent& key, WindowEvents& out);
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine& engine, const SdlBackendOptions& options,
                                               std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->engine = &engine;
    WindowState defaults;
    defaults.width = static_cast<int>(options.virtualSize.x);
    defaults.height = static_cast<int>(options.virtualSize.y);
    WindowState state = LoadWindowState(engine.prefs(), defaults);
    if (options.sizeGiven) {
        state.width = defaults.width;
        state.height = defaults.height;
    }
    impl->window = SdlWindow::Open(engine.prefs(), state, options.virtualSize, error);
    if (!impl->window) {
        SDL_Quit();
        return nullptr;
    }
    impl->renderer =
        GlRenderer::Create(options.contentDir, options.fontDir, error, engine.config().dataDir);
    if (!impl->renderer) {
        impl->window.reset();
        SDL_Quit();
        return nullptr;
    }
    impl->renderer->SetSettings(ReadRenderSettings(options.contentDir, engine));
    impl->gamepads = std::make_unique<Gamepads>();
    impl->lastPoll = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::~SdlBackend() {
    // Writes into the prefs given to Create, which must therefore still be alive.
    impl_->window->SaveState();
    impl_->gamepads.reset();
    impl_->renderer.reset();  // GL objects go while the context still exists
    impl_->window.reset();
    // SDL stays initialised until the process exits: quitting it unloads the window-system and
    // GL driver libraries, and what they allocated at start-up would then show up in the leak
    // checker as leaks of unknown origin.
}

void SdlBackend::Impl::OnKey(const SDL_KeyboardEvent& key, WindowEvents& out) {
    // Without this, holding F11 would flip fullscreen over and over.
    if (key.repeat != 0)
        return;
    // The layout's key label decides here, while SdlInput::KeyOf goes by the key's physical place.
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        window->ToggleFullscreen();
    } else if (code == SDLK_r && (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        out.restartRequested = true;
    } else if (code == SDLK_ESCAPE) {
        out.screenshotRequested = true;
    }
}

WindowEvents SdlBackend::PumpEvents() {
    WindowEvents out;
    SDL_Event event;
    const ViewMapping mapping = impl_->Mapping();
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_KEYDOWN:
                impl_->OnKey(event.key, out);
                break;
            case SDL_WINDOWEVENT:
                impl_->window->OnWindowEvent(event.window);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.focusLost = true;
                    out.focusGained = false;
                    impl_->input.CancelPointer();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.focusGained = true;
                    out.focusLost = false;
                }
                break;
            default:
                break;
        }
        impl_->input.Handle(event, mapping);
        impl_->gamepads->Handle(event);
    }
    impl_->window->SettlePlacement();
    return out;
}

void SdlBackend::WaitForEvent(double seconds) {
    // The null event leaves what arrived in the queue for the next PumpEvents; 0.25 s waits up to
    // 250 ms, and under 1 ms returns at once.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

void SdlBackend::PollInput(RawInput& raw) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - impl_->lastPoll) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastPoll = now;
    raw.pointerEvents.insert(raw.pointerEvents.end(), impl_->handover.pointerEvents.begin(),
                             impl_->handover.pointerEvents.end());
    impl_->handover.pointerEvents.clear();
    if (impl_->scripted) {
        // The bot or the replay has the pointer: the window's own events are dropped.
        impl_->input.Poll(impl_->dropped);
        impl_->dropped.pointerEvents.clear();
        impl_->engine->scriptedInput().Poll(raw);
        return;
    }
    impl_->gamepads->Steer(impl_->input.pointer(), ScreenSize(),
                           std::min(dt, Engine::kMaxFrameDelta));
    impl_->input.Poll(raw);
    impl_->gamepads->ApplyKeys(raw.keys);
}

int SdlBackend::Render(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    SdlWindow& w = *impl_->window;
    const PixelRect view = w.view();
    const int calls = impl_->renderer->Render(engine, view, w.drawableWidth(), w.drawableHeight());
    // Runs before Present, since a swap leaves the back buffer undefined; clearing the path makes
    // the request one-shot.
    if (!impl_->capturePath.empty()) {
        impl_->captureOk = impl_->renderer->Capture(view, impl_->capturePath);
        impl_->capturePath.clear();
    }
    impl_->lastRenderMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return calls;
}

Vec2 SdlBackend::ScreenSize() const {
    return impl_->window->virtualSize();
}
void SdlBackend::Present() {
    impl_->window->Swap();
}
double SdlBackend::lastRenderMs() const {
    return impl_->lastRenderMs;
}

void SdlBackend::CaptureNextFrame(std::string path) {
    impl_->capturePath = std::move(path);
    // Counts as failed until a Render has written the picture, so a result read too early is
    // false.
    impl_->captureOk = false;
}

bool SdlBackend::TakeCaptureResult() {
    // Reading does not reset the result, and it is true when no capture was ever requested.
    return impl_->captureOk;
}

bool SdlBackend::RenderCameraImage(Engine& engine, int width, int height,
                                   std::vector<std::uint8_t>& rgba) {
    return impl_->renderer->RenderCameraImage(engine, width, height, rgba);
}

void SdlBackend::SetRenderSettings(const RenderSettings& settings) {
    impl_->renderer->SetSettings(settings);
}

void SdlBackend::UseScriptedInput(bool value) {
    if (value == impl_->scripted)
        return;
    // The source that stops feeding the engine lets its press go first, so that no press is
    // left waiting for a release that will never come.
    SinglePointer& leaving =
        impl_->scripted ? impl_->engine->scriptedInput().pointer : impl_->input.pointer();
    leaving.CancelAll();
    leaving.Drain(impl_->handover);
    impl_->scripted = value;
}

void SdlBackend::Rumble(float lowFrequency, float highFrequency, double seconds) {
    impl_->gamepads->Rumble(lowFrequency, highFrequency, seconds);
}

}  // namespace platform
