// The resolve: one full-screen draw puts the scene target on the view, with the outlines (dark
// lines where an outlined surface stands in front of what is next to it, or meets another
// outlined face at a crease) when asked, and the target's depth where it could not be copied.
// Render phase only.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/letterbox.h"

namespace platform {

class SceneTarget;

class ResolvePass {
public:
    ResolvePass() = default;
    ~ResolvePass();
    ResolvePass(const ResolvePass&) = delete;
    ResolvePass& operator=(const ResolvePass&) = delete;

    bool Build(std::string& error);
    // Draws `target` onto `view` of the bound framebuffer, stretched when the sizes differ; with
    // `lines` the outlines, fading out over `fogRange`; with `writeDepth` the target's depth.
    // Returns the draw calls (1).
    int Draw(const SceneTarget& target, const PixelRect& view, bool lines, bool writeDepth,
             Vec2 fogRange);

private:
    struct Variant {
        GlProgram program;
        GLint scene = -1, surface = -1, depth = -1, step = -1, fogRange = -1;
    };
    Variant variants_[4];  // index: lines + 2 * writeDepth
    GLuint vao_ = 0;
};

}  // namespace platform
