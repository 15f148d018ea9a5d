// The desktop back end: the SDL window, its input (mouse, touch, keys, gamepads) and the OpenGL
// renderer behind the engine's Backend interface. The desktop loop pumps its events between
// frames; the engine calls PollInput in the input phase and Render in the render phase.
// The only public face of platform/sdl besides the desktop loop: this header names no SDL type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/render/render_settings.h"

namespace platform {

class Engine;

struct SdlBackendOptions {
    Vec2 virtualSize{540, 960};  // the portrait view the game sees
    bool sizeGiven = false;      // the window opens at virtualSize instead of the remembered size
    // Textures named by materials and images are read from here, and the render settings.
    std::string contentDir;
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
};

// What happened in the window since the last pump, for the desktop loop to act on.
struct WindowEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool restartRequested = false;     // the R key: reload content and restart the scene
    bool screenshotRequested = false;  // the Esc key: save a picture of the next frame
};

class SdlBackend final : public Backend {
public:
    // Opens the window; null with a one-line reason in `error` when there is no display or no
    // OpenGL 3.3 core context. The window state is remembered in `engine.prefs()`.
    static std::unique_ptr<SdlBackend> Create(Engine& engine, const SdlBackendOptions& options,
                                              std::string& error);
    ~SdlBackend() override;

    void PollInput(RawInput& raw) override;
    int Render(Engine& engine) override;
    Vec2 ScreenSize() const override;

    // Handles window and input events; F11 and Alt+Enter toggle fullscreen here.
    WindowEvents PumpEvents();
    // Waits up to `seconds` for an event (a paused game sleeps instead of spinning).
    void WaitForEvent(double seconds);
    // Shows the frame drawn by the last Render.
    void Present();
    // Real time of the last Render, for the report's update time (which leaves it out).
    double lastRenderMs() const;
    // The next Render also writes the drawn view to `path` as PNG; false from
    // TakeCaptureResult when writing failed (reported in one line).
    void CaptureNextFrame(std::string path);
    bool TakeCaptureResult();
    // The active camera's picture at width x height pixels (no screen-space canvases), rows
    // top-down in `rgba`; false after a log line when it cannot be drawn.
    bool RenderCameraImage(Engine& engine, int width, int height, std::vector<std::uint8_t>& rgba);
    // How the 3D scene is drawn from the next frame on, in place of the content folder's.
    void SetRenderSettings(const RenderSettings& settings);
    // While on, the input phase reads `engine.scriptedInput()` (the autoplay bot's pointer)
    // instead of the mouse, fingers and keys; window events are still handled.
    void UseScriptedInput(bool value);
    // Both rumble motors of every pad, strengths in [0, 1], for `seconds`.
    void Rumble(float lowFrequency, float highFrequency, double seconds) override;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
