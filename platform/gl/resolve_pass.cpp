// The resolve. Lines are one sample step wide: one pixel on a 960-pixel-high target, more on a
// larger one, so their look does not change with the window size.
#include "platform/gl/resolve_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/gl_shaders.h"
#include "platform/gl/scene_target.h"

namespace platform {
namespace {
// Copies the scene target onto the view with one full-screen triangle, optionally drawing lines
// and writing depth. Build compiles a program for each combination of the two options and must
// succeed before Draw, which picks one by index, binds the target's three textures and restores
// the depth test afterwards.
constexpr float kReferenceHeight = 960.0f;
}  // namespace

ResolvePass::~ResolvePass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
}

bool ResolvePass::Build(std::string& error) {
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the index means lines and bit 1 depth, the same sum Draw forms: lines with
        // depth is 1 + 2 = 3.
        const std::string defines = std::string((i & 1) != 0 ? "#define LINES\n" : "") +
                                    ((i & 2) != 0 ? "#define WRITE_DEPTH\n" : "") +
                                    shaders::kSurfaceCode;
        Variant& v = variants_[i];
        if (!v.program.Build(shaders::kFullScreenVertex, shaders::kResolveFragment, defines, error))
            return false;
        v.scene = v.program.Uniform("uScene");
        v.surface = v.program.Uniform("uSurface");
        v.depth = v.program.Uniform("uDepth");
        v.step = v.program.Uniform("uStep");
        v.fogRange = v.program.Uniform("uFogRange");
    }
    // No attributes are attached, but a core profile context still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &vao_);
    return true;
}

int ResolvePass::Draw(const SceneTarget& target, const PixelRect& view, bool lines, bool writeDepth,
                      Vec2 fogRange) {
    const Variant& v = variants_[(lines ? 1 : 0) + (writeDepth ? 2 : 0)];
    glViewport(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x, view.y, view.width, view.height);
    v.program.Use();
    const GLuint textures[3] = {target.colourTexture(), target.surfaceTexture(),
                                target.depthTexture()};
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
    }
    glUniform1i(v.scene, 0);
    glUniform1i(v.surface, 1);
    glUniform1i(v.depth, 2);
    // A height of 1440 gives 1.5, rounded to 2 pixels; 400 rounds to 0 and is raised to 1.
    const float step =
        std::max(1.0f, std::round(static_cast<float>(target.height()) / kReferenceHeight));
    glUniform2f(v.step, step / static_cast<float>(target.width()),
                step / static_cast<float>(target.height()));
    glUniform2f(v.fogRange, fogRange.x, fogRange.y);
    glDisable(GL_BLEND);
    if (writeDepth) {
        glDepthMask(GL_TRUE);
        // GL writes depth only while the depth test is enabled, so the test is made to pass always
        // instead of being turned off.
        glDepthFunc(GL_ALWAYS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Unbinding keeps the target's textures from being sampled while it is next drawn into.
    // Counting down leaves unit 0 active.
    for (int i = 2; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return 1;
}

}  // namespace platform
