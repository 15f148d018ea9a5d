// The OpenGL renderer's frame (render phase): into the scene target (or straight onto the
// cleared view when it needs none) the opaque batches, the sky behind them and the opaque
// skinned meshes; then the target's depth copied to the view and the resolve (colour, lines);
// then on the view see-through skinned meshes, blob shadows, transparent batches, trails,
// particles, 3D labels and world-space canvases; last the overlay canvases at the view's own
// resolution. Lines and shadows come before the see-through draws so glass and effects cover
// them.
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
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
#include "platform/gl/png_file.h"
#include "platform/gl/quad_renderer.h"
#include "platform/gl/resolve_pass.h"
#include "platform/gl/scene_target.h"
#include "platform/gl/sky_pass.h"
#include "platform/gl/ui_pass.h"
#include "platform/render/camera.h"

namespace platform {
namespace {
constexpr Color kNoCameraColor{0.08f, 0.09f, 0.11f, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr int kErrorKinds = 8;
// A mesh is kept for 600 unused frames and checked every 300, so its buffers go 601 to 900 frames
// after the last draw.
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

// Pixels along one side of the scene drawn at `scale` of a view side of `viewPixels`.
int ScaledPixels(int viewPixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(viewPixels) * scale)));
}

// Needs a list with a camera; both render paths check that first. The projection is a parameter
// because a camera picture can have another aspect than list.projection.
SceneLighting LightingFor(const DrawList& list, const Mat4& projection) {
    SceneLighting l;
    l.viewProjection = projection * list.view;
    l.cameraPosition = list.cameraPosition;
    const Quat rotation = list.camera->viewRotation();
    l.cameraRight = rotation * math::kRight;
    l.cameraUp = rotation * math::kUp;
    l.cameraForward = rotation * math::kForward;
    // Vertical scale of the projection: 1 / tan(fov / 2) in perspective, about 1.73 at 60 degrees,
    // and 1 / orthographicSize otherwise.
    l.projectionScaleY = projection[1][1];
    const Camera& c = *list.camera;
    l.orthographic = c.orthographic;
    l.fogColor = c.backgroundColor;
    // Fog is complete at the far plane at the latest, and the start is pulled in front of the end.
    // Start 50, end 100 and far plane 40 give the range 39.99 to 40.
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
    SceneTarget target;
    ResolvePass resolve;
    // The window's depth format for copies into it, asked for once, and whether a first copy
    // was seen to work (a driver may refuse what the formats promised).
    std::optional<GLenum> viewDepthFormat;
    bool viewCopyChecked = false;
    QuadRenderer quads;
    EffectsPass effects;
    UiPass ui;
    RenderList renderList;
    RenderSettings settings;
    // Stamps mesh use for the cache. Render raises it before drawing, so the first frame is 1.
    std::uint64_t frame = 0;

    // Clears the drawable to black and the view to the camera's background (colour where the
    // camera clears it; depth when `depth`).
    void Clear(const PixelRect& view, int drawableWidth, int drawableHeight, const Camera* camera,
               bool depth = true);
    // The depth format a copy into `framebuffer` needs, 0 when it cannot be copied into.
    GLenum DepthFormatOf(GLuint framebuffer);
    // Copies the scene target's depth into `view` of `framebuffer`; false when the driver
    // refused (checked at the window's first copy and at every copy into another framebuffer).
    bool CopyDepth(GLuint framebuffer, const PixelRect& view);
    // Clears `framebuffer` (a drawable of the given size around `view`) and draws the world into
    // `view`, at `scale` of its pixels along each side.
    int DrawWorld(const DrawList& list, const Mat4& projection, const Engine& engine,
                  GLuint framebuffer, const PixelRect& view, Vec2 drawable, float scale);
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, as deleting through the unique_ptr requires.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& contentDir,
                                               const std::string& fontDir, std::string& error,
                                               const std::string& cacheDir) {
    auto impl = std::make_unique<Impl>();
    if (!impl->meshPass.Build(error) || !impl->quads.Build(error) || !impl->sky.Build(error) ||
        !impl->resolve.Build(error)) {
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

void GlRenderer::SetSettings(const RenderSettings& settings) {
    impl_->settings = settings;
    impl_->settings.renderScale = std::clamp(settings.renderScale, RenderSettings::kMinRenderScale,
                                             RenderSettings::kMaxRenderScale);
}

void GlRenderer::Impl::Clear(const PixelRect& view, int drawableWidth, int drawableHeight,
                             const Camera* camera, bool depth) {
    const GLbitfield depthBit = depth ? GL_DEPTH_BUFFER_BIT : 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | depthBit);
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    const Color c = camera != nullptr ? camera->backgroundColor : kNoCameraColor;
    glClearColor(c.r, c.g, c.b, 1);
    const bool clearColor = camera == nullptr || camera->clearColor;
    if ((clearColor ? GL_COLOR_BUFFER_BIT : 0) | depthBit)
        glClear(depthBit | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
}

int GlRenderer::Impl::DrawWorld(const DrawList& list, const Mat4& projection, const Engine& engine,
                                GLuint framebuffer, const PixelRect& view, Vec2 drawable,
                                float scale) {
    const SceneLighting lighting = LightingFor(list, projection);
    const Camera& camera = *list.camera;
    GlTextures& tex = *textures;
    const int width = ScaledPixels(view.width, scale), height = ScaledPixels(view.height, scale);
    const bool outlined = settings.outline;
    // The opaque world goes into the scene target for outlines or for fewer pixels than the
    // view; without it (not needed, or the driver refused one) straight onto the view, without
    // outlines. A camera that keeps the colour below finds the view's black there.
    GLenum depthFormat = DepthFormatOf(framebuffer);
    const bool targeted = (outlined || width != view.width || height != view.height) &&
                          target.Begin(width, height, outlined, depthFormat,
                                       camera.clearColor ? camera.backgroundColor : kBlack);
    // The view is cleared only when it is drawn to: a software rasteriser finishes what it has
    // collected for one framebuffer whenever another is bound, so a clear of the view left
    // before the target's drawing would cost a round of its own.
    const auto clearView = [&](bool depth) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        Clear(view, static_cast<int>(drawable.x), static_cast<int>(drawable.y), &camera, depth);
    };
    if (!targeted)
        clearView(true);
    meshPass.Prepare(list, *meshes, tex, frame);
    int calls = meshPass.DrawOpaque(list, lighting, *meshes, tex, frame);
    // After the opaque batches, the sky shades only what they left uncovered.
    calls += sky.Draw(camera, lighting);
    calls += meshPass.DrawSkinned(list, lighting, *meshes, tex, frame, engine.time(), true);
    if (targeted) {
        // The depth goes over with a copy where the view's depth has the target's format, and
        // with the resolve's pixels where it cannot (a multisampled view).
        if (depthFormat != 0 && !CopyDepth(framebuffer, view))
            depthFormat = 0;
        clearView(depthFormat == 0);
        calls += resolve.Draw(target, view, outlined, depthFormat == 0, lighting.fogRange);
    }
    // What is drawn from here on covers the lines as it covers the surfaces.
    calls += meshPass.DrawSkinned(list, lighting, *meshes, tex, frame, engine.time(), false);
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

bool GlRenderer::Impl::CopyDepth(GLuint framebuffer, const PixelRect& view) {
    const bool checked = framebuffer == 0 && viewCopyChecked;
    // Earlier errors are cleared first (a few at most: each kind of error is kept once).
    for (int i = 0; !checked && i < kErrorKinds && glGetError() != GL_NO_ERROR; ++i) {
    }
    target.CopyDepth(framebuffer, view);
    if (checked)
        return true;
    const bool copied = glGetError() == GL_NO_ERROR;
    if (framebuffer == 0) {
        viewCopyChecked = true;
        if (!copied) {
            viewDepthFormat = 0;
            Log::Warning(
                "The window's depth cannot be copied to; the scene's resolve writes it instead");
        }
    }
    return copied;
}

GLenum GlRenderer::Impl::DepthFormatOf(GLuint framebuffer) {
    if (framebuffer != 0)
        return CopyableDepthFormat(framebuffer);
    if (!viewDepthFormat)
        viewDepthFormat = CopyableDepthFormat(0);
    return *viewDepthFormat;
}

int GlRenderer::Render(Engine& engine, const PixelRect& view, int drawableWidth,
                       int drawableHeight) {
    Impl& m = *impl_;
    ++m.frame;
    m.renderList.Build(engine.screenSize());
    const DrawList& list = m.renderList.list();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (list.camera == nullptr || view.width <= 0 || view.height <= 0)
        m.Clear(view, drawableWidth, drawableHeight, list.camera);
    if (view.width <= 0 || view.height <= 0)
        return 0;  // minimised: nothing to see

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // flags, quads and labels are seen from both sides
    const Vec2 drawable{static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    int calls = list.camera != nullptr ? m.DrawWorld(list, list.projection, engine, 0, view,
                                                     drawable, m.settings.renderScale)
                                       : 0;
    m.quads.BeginScreen(engine.screenSize(), m.textures->font());
    calls += m.ui.Draw(list.ui, true, m.quads, *m.textures, m.atlas);
    glDisable(GL_SCISSOR_TEST);
    if (m.frame % kCollectEvery == 0)
        m.meshes->Collect(m.frame);
    return calls;
}

// Reads the back buffer, whose contents are undefined after a buffer swap, so call it after Render
// and before the swap. The rows reach WritePng bottom row first.
bool GlRenderer::Capture(const PixelRect& view, const std::string& path) {
    if (view.width <= 0 || view.height <= 0) {
        Log::Error("Screenshot " + path + " could not be taken: the window shows nothing");
        return false;
    }
    // The cast comes first so that the product is computed in size_t and cannot overflow int.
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
    // Leaves its framebuffer bound. The caller must check complete() before drawing, since a
    // driver may refuse the combination.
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
        // Puts the window's framebuffer back, so later drawing does not aim at a deleted target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    // A copy would delete the same OpenGL names a second time.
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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    m.DrawWorld(list, projection, engine, target.framebuffer(), whole, size, 1.0f);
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
