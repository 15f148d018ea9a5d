// The OpenGL renderer's frame (render phase): clear bars and view; into the outline pass's scene
// target the opaque batches, the sky behind them, and skinned meshes; the outline pass onto the
// view; then blob shadows, transparent batches, trails, particles, 3D labels, world-space and
// overlay canvases. Shadows sit before the transparent draws so glass and effects cover them.
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/frame/render_list.h"
#include "platform/gl/effects_pass.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_mesh_cache.h"
#include "platform/gl/gl_textures.h"
#include "platform/gl/mesh_pass.h"
#include "platform/gl/outline_pass.h"
#include "platform/gl/png_file.h"
#include "platform/gl/quad_renderer.h"
#include "platform/gl/sky_pass.h"
#include "platform/gl/ui_pass.h"
#include "platform/render/camera.h"

namespace platform {
namespace {
constexpr Color kNoCameraColor{0.08f, 0.09f, 0.11f, 1};
constexpr std::uint64_t kCollectEvery = 300;
// The fog starts at least this much before it is complete, so it stays a blend.
constexpr float kShortestFog = 0.01f;

// The camera's projection for a target of another shape than the screen.
Mat4 ProjectionFor(const Camera& c, float aspect) {
    if (c.orthographic) {
        const float h = c.OrthographicHalfHeight(aspect), w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, c.nearClipPlane, c.farClipPlane);
    }
    return glm::perspectiveLH_NO(c.VerticalFieldOfView(aspect) * math::kDeg2Rad, aspect,
                                 c.nearClipPlane, c.farClipPlane);
}

SceneLighting LightingFor(const DrawList& list, const Mat4& projection) {
    SceneLighting l;
    l.viewProjection = projection * list.view;
    l.cameraPosition = list.cameraPosition;
    const Quat rotation = list.camera->viewRotation();
    l.cameraRight = rotation * math::kRight;
    l.cameraUp = rotation * math::kUp;
    l.cameraForward = rotation * math::kForward;
    l.projectionScaleY = projection[1][1];
    const Camera& c = *list.camera;
    l.orthographic = c.orthographic;
    l.fogColor = c.backgroundColor;
    const float end = std::min(c.fogEnd, c.farClipPlane);
    l.fogRange = {std::min(c.fogStart, end - kShortestFog), end};
    return l;
}
}  // namespace

struct GlRenderer::Impl {
    std::unique_ptr<GlTextures> textures;
    std::unique_ptr<GlMeshCache> meshes;
    FontAtlas atlas;
    bool fontsReady = false;
    MeshPass meshPass;
    SkyPass sky;
    OutlinePass outline;
    QuadRenderer quads;
    EffectsPass effects;
    UiPass ui;
    RenderList renderList;
    std::uint64_t frame = 0;

    void Clear(const PixelRect& view, int drawableWidth, int drawableHeight, const Camera* camera);
    // Draws the world into `view` of `framebuffer`.
    int DrawWorld(const DrawList& list, const Mat4& projection, const Engine& engine,
                  GLuint framebuffer, const PixelRect& view);
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& contentDir,
                                               const std::string& fontDir, std::string& error,
                                               const std::string& cacheDir) {
    auto impl = std::make_unique<Impl>();
    if (!impl->meshPass.Build(error) || !impl->quads.Build(error) || !impl->sky.Build(error) ||
        !impl->outline.Build(error)) {
        error = "the renderer's shaders did not build: " + error;
        return nullptr;
    }
    impl->textures = std::make_unique<GlTextures>(contentDir);
    impl->meshes = std::make_unique<GlMeshCache>();
    std::string fontError;
    impl->fontsReady = impl->atlas.Build(fontDir, fontError, cacheDir);
    if (impl->fontsReady) {
        impl->textures->UploadFont(impl->atlas);
    } else {
        Log::Error("Text will not be drawn: " + fontError);
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::Impl::Clear(const PixelRect& view, int drawableWidth, int drawableHeight,
                             const Camera* camera) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    const Color c = camera != nullptr ? camera->backgroundColor : kNoCameraColor;
    glClearColor(c.r, c.g, c.b, 1);
    const bool clearColor = camera == nullptr || camera->clearColor;
    glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
}

int GlRenderer::Impl::DrawWorld(const DrawList& list, const Mat4& projection, const Engine& engine,
                                GLuint framebuffer, const PixelRect& view) {
    const SceneLighting lighting = LightingFor(list, projection);
    const Camera& camera = *list.camera;
    GlTextures& tex = *textures;
    // Without a scene target (the driver refused one) the world goes straight onto the view,
    // without outlines.
    const bool outlined = outline.Begin(view.width, view.height, camera.backgroundColor);
    if (!outlined)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    meshPass.Prepare(list, *meshes, tex, frame);
    int calls = meshPass.DrawOpaque(list, lighting, *meshes, tex, frame);
    // After the opaque batches, the sky shades only what they left uncovered; before the
    // skinned meshes, some of which are see-through and write no depth.
    calls += sky.Draw(camera, lighting);
    calls += meshPass.DrawSkinned(list, lighting, *meshes, tex, frame, engine.time());
    if (outlined) {
        calls += outline.Resolve(framebuffer, view, {camera.nearClipPlane, camera.farClipPlane},
                                 lighting.fogRange, !camera.clearColor);
    }
    quads.BeginWorld(lighting, tex.font());
    calls += effects.DrawShadows(list, quads, tex);
    calls += meshPass.DrawTransparent(list, lighting, *meshes, tex, frame);
    quads.BeginWorld(lighting, tex.font());
    calls += effects.DrawTrails(list, lighting, quads, tex);
    calls += effects.DrawParticles(list, lighting, quads, tex);
    if (fontsReady)
        calls += effects.DrawLabels(list, lighting, quads, tex, atlas);
    calls += ui.Draw(list.ui, false, quads, tex, atlas);
    return calls;
}

int GlRenderer::Render(Engine& engine, const PixelRect& view, int drawableWidth,
                       int drawableHeight) {
    Impl& m = *impl_;
    ++m.frame;
    m.renderList.Build(engine.screenSize());
    const DrawList& list = m.renderList.list();
    m.Clear(view, drawableWidth, drawableHeight, list.camera);
    if (view.width <= 0 || view.height <= 0)
        return 0;  // minimised: nothing to see

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // flags, quads and labels are seen from both sides
    int calls = list.camera != nullptr ? m.DrawWorld(list, list.projection, engine, 0, view) : 0;
    m.quads.BeginScreen(engine.screenSize(), m.textures->font());
    calls += m.ui.Draw(list.ui, true, m.quads, *m.textures, m.atlas);
    glDisable(GL_SCISSOR_TEST);
    if (m.frame % kCollectEvery == 0)
        m.meshes->Collect(m.frame);
    return calls;
}

bool GlRenderer::Capture(const PixelRect& view, const std::string& path) {
    if (view.width <= 0 || view.height <= 0) {
        Log::Error("Screenshot " + path + " could not be taken: the window shows nothing");
        return false;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(view.width) * view.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(view.x, view.y, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Blending leaves partial alpha in the back buffer; the picture is the opaque view.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePng(path, view.width, view.height, rgba);
}

// An offscreen target: colour and 16-bit depth renderbuffers, deleted on the way out.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool complete() const { return complete_; }
    GLuint framebuffer() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {0, 0};
    bool complete_ = false;
};

bool GlRenderer::RenderCameraImage(Engine& engine, int width, int height,
                                   std::vector<std::uint8_t>& rgba) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("A camera picture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels cannot be drawn (at most " + std::to_string(maxSize) + " per side)");
        return false;
    }
    Impl& m = *impl_;
    const Camera* camera = Camera::active();
    if (camera == nullptr)
        return false;
    // The list is culled for the picture's own shape.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 projection = ProjectionFor(*camera, aspect);
    m.renderList.Build(engine.screenSize(), camera, &projection);
    const DrawList& list = m.renderList.list();
    OffscreenTarget target(width, height);
    if (!target.complete()) {
        Log::Error("The offscreen target for a camera picture could not be made");
        return false;
    }
    const PixelRect whole{0, 0, width, height};
    m.Clear(whole, width, height, list.camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    m.DrawWorld(list, projection, engine, target.framebuffer(), whole);
    glDisable(GL_SCISSOR_TEST);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace platform
