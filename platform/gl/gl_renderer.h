// The OpenGL renderer: draws the engine's render model for the frame (3D scene of the active
// camera, particles, trails and labels, then the screen-space canvases) into the letterboxed
// view, and reads the view back for captures. Called from the back end's render phase.
// Used by the window back ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/letterbox.h"
#include "platform/render/render_settings.h"

namespace platform {

class Engine;

class GlRenderer {
public:
    // Needs a current OpenGL 3.3 core context; null with a one-line reason when the shaders
    // do not build. Textures are read from `contentDir`, fonts from `fontDir`; the font atlas
    // is cached in `cacheDir` when one is given.
    static std::unique_ptr<GlRenderer> Create(const std::string& contentDir,
                                              const std::string& fontDir, std::string& error,
                                              const std::string& cacheDir = "");
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // From the next frame on, the 3D scene is drawn at `settings.renderScale` of the view (the
    // scale clamped to what RenderSettings allows), with or without outlines.
    void SetSettings(const RenderSettings& settings);

    // Draws the frame; returns the draw calls issued.
    int Render(Engine& engine, const PixelRect& view, int drawableWidth, int drawableHeight);
    // Writes the view of the frame just drawn to `path` as PNG; false after one log line.
    bool Capture(const PixelRect& view, const std::string& path);
    // Draws the world as the active camera sees it into an offscreen target of width x height
    // pixels (16-bit depth; the projection takes the target's shape; screen-space canvases are
    // not part of a camera's picture) and reads it back into `rgba`, rows top-down. False
    // when there is no camera or the size cannot be drawn.
    bool RenderCameraImage(Engine& engine, int width, int height, std::vector<std::uint8_t>& rgba);

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
