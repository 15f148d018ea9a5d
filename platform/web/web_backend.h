// The browser back end: the canvas and its WebGL 2 context, touch and mouse, vibration and the
// shared OpenGL renderer behind the engine's Backend interface. The web loop runs one engine
// frame per animation frame; the engine calls PollInput in the input phase and Render in the
// render phase. The public face of platform/web with the web loop: it names no Emscripten type.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

namespace platform {

class Engine;

struct WebBackendOptions {
    Vec2 virtualSize{540, 960};  // the portrait view the game sees
    std::string contentDir;      // the packed content's folder in the page's file system
    std::string fontDir;         // the packed fonts' folder
};

class WebBackend final : public Backend {
public:
    // The canvas, its context and the renderer; null with a one-line reason in `error` when
    // the browser gives no WebGL 2 context or the shaders do not build.
    static std::unique_ptr<WebBackend> Create(const WebBackendOptions& options, std::string& error);
    ~WebBackend() override;

    void PollInput(RawInput& raw) override;
    int Render(Engine& engine) override;
    Vec2 ScreenSize() const override;
    // Vibration has one motor and no strength: the stronger motor's share of the length is
    // the buzz, so a light tap is a shorter one.
    void Rumble(float lowFrequency, float highFrequency, double seconds) override;

    // The page is hidden: every finger and button lets go (their releases never arrive).
    void ReleasePointer();
    // Real time of the last Render, left out of the game's update time.
    double lastRenderMs() const;
    // A virtual-screen point in CSS pixels from the page's top-left corner (where a finger
    // would touch it), and the back buffer's size and multisampling: for what the page can read
    // of the game.
    Vec2 ScreenToPage(Vec2 screenPoint) const;
    int drawableWidth() const;
    int drawableHeight() const;
    bool antialiased() const;

private:
    struct Impl;
    explicit WebBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
