// The offscreen target the opaque world is drawn into when it cannot go straight onto the view:
// for outlines (a second colour target holds each pixel's surface: its face normal, outline flag
// and depth, for the resolve to find lines in) or at a render scale below 1. The resolve then
// puts it on the view, and its depth is copied there so the see-through passes after it still
// hide behind meshes. Render phase only.
#pragma once

#include "platform/core/math.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/letterbox.h"

namespace platform {

// A framebuffer's depth as the target must match it to copy into it: its internal format, or 0
// when it cannot be copied into (none, multisampled, or a kind the target does not make).
GLenum CopyableDepthFormat(GLuint framebuffer);

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the target at `width` x `height` pixels (remade when the size, the need for
    // surfaces or the depth format changed; `depthFormat` 0 for the target's own) and clears it
    // to `background`, no surface and far depth. False when the driver cannot make it.
    bool Begin(int width, int height, bool surfaces, GLenum depthFormat, const Color& background);
    // Copies the depth onto `view` of `framebuffer` (stretched when the sizes differ), whose
    // depth must have the format the target was made with; binds `framebuffer`.
    void CopyDepth(GLuint framebuffer, const PixelRect& view) const;

    GLuint colourTexture() const { return textures_[kColour]; }
    GLuint surfaceTexture() const { return textures_[kSurface]; }
    GLuint depthTexture() const { return textures_[kDepth]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    enum { kColour, kSurface, kDepth, kTextureCount };
    void Release();
    bool Make(int width, int height, bool surfaces, GLenum depthFormat);

    GLuint framebuffer_ = 0;
    GLuint textures_[kTextureCount] = {0, 0, 0};
    int width_ = 0, height_ = 0;
    bool surfaces_ = false;
    GLenum depthFormat_ = 0;
};

}  // namespace platform
