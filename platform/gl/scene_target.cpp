// The scene target. A pixel's surface (normal, flag and depth, packed by the shaders) fills one
// RGBA8 texel, so the resolve reads it with one fetch. The depth takes the format of the depth
// it is copied into, since a copy between framebuffers needs the same format on both sides.
#include "platform/gl/scene_target.h"

namespace platform {
namespace {
// What the surface target holds where nothing was drawn: no outline, the farthest depth (the
// shaders' kNoSurface).
constexpr GLfloat kNoSurface[4] = {0.5f, 0.5f, 1.0f, 254.0f / 255.0f};
// The target's depth when it is not copied (the resolve writes it pixel by pixel instead).
constexpr GLenum kOwnDepth = GL_DEPTH_COMPONENT24;

// Leaves `texture` bound, which the glTexImage2D calls that follow in Make rely on, since they
// name no texture themselves. The minifying filter must be set because only level 0 is ever
// allocated: the default one expects mipmaps and would leave the texture incomplete. Clamping
// keeps linear samples at the border from mixing in the opposite edge.
void Filter(GLuint texture, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Allocates level 0 of the bound texture without data. Even with a null pointer GL checks that the
// pixel format and type suit the internal format, hence a call per format. The default case serves
// GL_DEPTH_COMPONENT24, both as kOwnDepth and as a matched format.
void DepthStorage(GLenum format, int width, int height) {
    switch (format) {
        case GL_DEPTH24_STENCIL8:
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_STENCIL,
                         GL_UNSIGNED_INT_24_8, nullptr);
            break;
        case GL_DEPTH_COMPONENT32F:
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                         nullptr);
            break;
        case GL_DEPTH_COMPONENT16:
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, nullptr);
            break;
        default:
            glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
            break;
    }
}

// Asks about the framebuffer bound now. `value` starts at 0, which is also GL_NONE, so a query
// that GL rejects reads as no attachment or no bits.
GLint AttachmentParameter(GLenum attachment, GLenum name) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    return value;
}
}  // namespace

// Leaves `framebuffer` bound. The answer is pieced together from bit counts and component type: 24
// depth bits with a stencil give GL_DEPTH24_STENCIL8, while 32 bits that are not floating point
// give 0.
GLenum CopyableDepthFormat(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // The window's own framebuffer names its buffers differently from a made one.
    const GLenum depth = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    // This has to come before the size queries, which GL accepts only for an attachment that
    // exists.
    if (samples > 0 || AttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE)
        return 0;
    const GLint bits = AttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const bool floats =
        AttachmentParameter(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
    // A stencil attachment of zero bits counts as no stencil.
    const bool stencilled =
        AttachmentParameter(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
        AttachmentParameter(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) > 0;
    if (bits == 24)
        return stencilled ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    // The only format with a stencil that DepthStorage can make is the 24-bit one, so a stencil
    // beside any other depth is refused.
    if (stencilled)
        return 0;
    if (bits == 32 && floats)
        return GL_DEPTH_COMPONENT32F;
    return bits == 16 ? GL_DEPTH_COMPONENT16 : 0;
}

SceneTarget::~SceneTarget() {
    Release();
}

// `framebuffer_` tells whether the GL objects exist, so a second call does nothing. Zeroing it
// also forces the next Begin to remake the target.
void SceneTarget::Release() {
    if (framebuffer_ == 0)
        return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(kTextureCount, textures_);
    framebuffer_ = 0;
    textures_[kColour] = textures_[kSurface] = textures_[kDepth] = 0;
    width_ = height_ = 0;
}

bool SceneTarget::Make(int width, int height, bool surfaces, GLenum depthFormat) {
    Release();
    glGenTextures(kTextureCount, textures_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Stretched smoothly onto the view; drawn pixel for pixel, each pixel samples its own texel.
    Filter(textures_[kColour], GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[kColour],
                           0);
    // Nearest, because a texel packs a normal, a flag and a depth; a blend of two texels would
    // decode to neither surface.
    Filter(textures_[kSurface], GL_NEAREST);
    // Without surfaces a single texel is still allocated, so surfaceTexture() names a complete
    // texture. It is not attached, as its size would not match the other attachments.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, surfaces ? width : 1, surfaces ? height : 1, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (surfaces) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D,
                               textures_[kSurface], 0);
    }
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(surfaces ? 2 : 1, buffers);
    const GLenum format = depthFormat != 0 ? depthFormat : kOwnDepth;
    Filter(textures_[kDepth], GL_NEAREST);
    DepthStorage(format, width, height);
    // The packed format fills the depth and stencil attachments at once.
    glFramebufferTexture2D(
        GL_FRAMEBUFFER,
        format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
        GL_TEXTURE_2D, textures_[kDepth], 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // On failure Release leaves the sizes at 0 and no objects. Deleting the bound framebuffer also
    // puts the binding back to 0.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    surfaces_ = surfaces;
    // Keeps the format asked for, not the one chosen: a stored 0 equals the next Begin's 0, so the
    // target is not remade every frame.
    depthFormat_ = depthFormat;
    return true;
}

bool SceneTarget::Begin(int width, int height, bool surfaces, GLenum depthFormat,
                        const Color& background) {
    // The `framebuffer_` test matters after a failed Make, which leaves `surfaces_` and
    // `depthFormat_` as they were.
    if ((width != width_ || height != height_ || surfaces != surfaces_ ||
         depthFormat != depthFormat_ || framebuffer_ == 0) &&
        !Make(width, height, surfaces, depthFormat))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The clears below obey the scissor box and the depth mask, so both are reset first.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const GLfloat color[4] = {background.r, background.g, background.b, 1};
    // Each colour buffer is cleared on its own, because glClear would write one colour into both.
    glClearBufferfv(GL_COLOR, 0, color);
    if (surfaces)
        glClearBufferfv(GL_COLOR, 1, kNoSurface);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void SceneTarget::CopyDepth(GLuint framebuffer, const PixelRect& view) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // With the packed format the stencil is copied along with the depth.
    const GLbitfield buffers =
        GL_DEPTH_BUFFER_BIT | (depthFormat_ == GL_DEPTH24_STENCIL8 ? GL_STENCIL_BUFFER_BIT : 0);
    // The blit takes corner positions rather than sizes: a view at (100, 0) of 800 x 600 ends at
    // (900, 600). Depth may only be copied with GL_NEAREST, even when stretched.
    glBlitFramebuffer(0, 0, width_, height_, view.x, view.y, view.x + view.width,
                      view.y + view.height, buffers, GL_NEAREST);
    // Rebinds reading as well as drawing, since the read side still points at the target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace platform
