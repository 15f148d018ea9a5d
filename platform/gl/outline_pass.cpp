// The outline pass. Lines are one sample step wide: one pixel on a 960-pixel-high view, more
// on a larger one, so their look does not change with the window size.
#include "platform/gl/outline_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/gl_shaders.h"

namespace platform {
namespace {
// Draws dark outlines in two stages that share one offscreen target. Begin makes the target if
// needed and clears it, the caller then draws the opaque world into it, and Resolve reads its
// three textures in a full-screen draw onto the view. Build has to succeed first, since it creates
// the program and vertex array that Resolve uses. Make and Release own the framebuffer and
// textures, and a zero framebuffer_ means that there is no target.
constexpr float kReferenceHeight = 960.0f;

void Filter(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

// The vertex array is deleted here and not in Release, because Release also runs on each resize
// and the array has to outlive the target.
OutlinePass::~OutlinePass() {
    Release();
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
}

bool OutlinePass::Build(std::string& error) {
    if (!program_.Build(shaders::kFullScreenVertex, shaders::kOutlineFragment, "", error))
        return false;
    color_ = program_.Uniform("uColor");
    normal_ = program_.Uniform("uNormal");
    depth_ = program_.Uniform("uDepth");
    texel_ = program_.Uniform("uTexel");
    clip_ = program_.Uniform("uClip");
    fogRange_ = program_.Uniform("uFogRange");
    keepBelow_ = program_.Uniform("uKeepBelow");
    // The full-screen triangle reads no vertex attributes, but a core profile context still
    // refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &vao_);
    return true;
}

void OutlinePass::Release() {
    if (framebuffer_ == 0)
        return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(3, textures_);
    framebuffer_ = 0;
    // Zeroed sizes together with a zero framebuffer_ make the next Begin build a new target, also
    // after a failed Make.
    width_ = height_ = 0;
}

bool OutlinePass::Make(int width, int height) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(3, textures_);
    for (int i = 0; i < 2; ++i) {
        Filter(textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    Filter(textures_[2]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, textures_[1], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, textures_[2], 0);
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // Without this list only attachment 0 would receive fragment output and the normals would be
    // lost.
    glDrawBuffers(2, buffers);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool OutlinePass::Begin(int width, int height, const Color& background) {
    // The zero check covers a target that was never made or failed last time, whatever the stored
    // size says.
    if ((width != width_ || height != height_ || framebuffer_ == 0) && !Make(width, height))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Resolve leaves the scissor test on with its own rectangle, and clears obey the scissor, so
    // part of the target would otherwise keep the last frame.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // A depth clear has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    const GLfloat color[4] = {background.r, background.g, background.b, 1};
    const GLfloat noNormal[4] = {0.5f, 0.5f, 0.5f, 0};
    // The attachments are cleared one by one because glClear would give both the same colour.
    glClearBufferfv(GL_COLOR, 0, color);
    glClearBufferfv(GL_COLOR, 1, noNormal);
    const GLfloat far = 1.0f;
    glClearBufferfv(GL_DEPTH, 0, &far);
    return true;
}

int OutlinePass::Resolve(GLuint framebuffer, const PixelRect& view, Vec2 clip, Vec2 fogRange,
                         bool keepBelow) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    program_.Use();
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
    }
    glUniform1i(color_, 0);
    glUniform1i(normal_, 1);
    glUniform1i(depth_, 2);
    // Rounded to whole texels and at least 1: a height of 1440 gives 1.5 and so 2, 2160 gives 2.25
    // and so 2, and 400 gives 0.42, which is raised to 1.
    const float step = std::max(1.0f, std::round(static_cast<float>(height_) / kReferenceHeight));
    glUniform2f(texel_, step / static_cast<float>(width_), step / static_cast<float>(height_));
    glUniform2f(clip_, clip.x, clip.y);
    glUniform2f(fogRange_, fogRange.x, fogRange.y);
    glUniform1f(keepBelow_, keepBelow ? 1.0f : 0.0f);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The test always passes instead of being disabled, because OpenGL writes no depth while the
    // depth test is off.
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LEQUAL);
    // Counting down leaves unit 0 active, and unbinding keeps the textures from being both sampled
    // and drawn into at the next Begin.
    for (int i = 2; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return 1;
}

}  // namespace platform
