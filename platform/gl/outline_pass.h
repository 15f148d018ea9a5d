// The outline pass: the opaque world is drawn into an offscreen scene target (colour, face
// normal with the material's outline flag, depth), then one full-screen draw puts it on the
// view with dark lines at silhouettes and creases and hands the depth on for the passes after
// it. The target follows the view's size (letterboxing, resizing). Render phase only.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/letterbox.h"

namespace platform {

class OutlinePass {
public:
    OutlinePass() = default;
    ~OutlinePass();
    OutlinePass(const OutlinePass&) = delete;
    OutlinePass& operator=(const OutlinePass&) = delete;

    bool Build(std::string& error);
    // Binds the scene target at `width` x `height` pixels (remade when the size changed) and
    // clears it to `background`, no normals and far depth. False when the target cannot be made.
    bool Begin(int width, int height, const Color& background);
    // Draws the scene target into `view` of `framebuffer` with its outlines and depth. With
    // `keepBelow` pixels where nothing was drawn are left as they were. `clip` is the camera's
    // near and far plane, `fogRange` where lines fade out. Returns the draw calls (1).
    int Resolve(GLuint framebuffer, const PixelRect& view, Vec2 clip, Vec2 fogRange,
                bool keepBelow);

private:
    void Release();
    bool Make(int width, int height);

    GlProgram program_;
    GLint color_ = -1, normal_ = -1, depth_ = -1, texel_ = -1, clip_ = -1, fogRange_ = -1,
          keepBelow_ = -1;
    GLuint vao_ = 0, framebuffer_ = 0;
    GLuint textures_[3] = {0, 0, 0};  // colour, normal, depth
    int width_ = 0, height_ = 0;
};

}  // namespace platform
