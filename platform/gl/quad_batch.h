// A batch of quads for the quad shader: shadows, trails, particles, text and interface images
// are appended as vertices and drawn with as few calls as the textures allow. Filled and
// flushed within one render pass; the vertex storage is kept from frame to frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_shaders.h"

namespace platform {

struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float mode;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Texture for kTextured vertices of the quads added from now on; a change flushes what
    // was added before. Returns the draw calls that flush issued.
    int SetTexture(GLuint texture);
    // Corners in order bottom-left, bottom-right, top-right, top-left, with their uvs.
    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& color,
                 shaders::QuadMode mode);
    // One triangle (interface fills), uvs per corner.
    void AddTriangle(const Vec3 corners[3], const Vec2 uvs[3], const Color& color,
                     shaders::QuadMode mode);
    // Draws what was added (with the program, uniforms and blend state already set); returns
    // the draw calls issued (0 or 1).
    int Flush();
    bool empty() const { return vertices_.empty(); }

private:
    void Push(const Vec3& p, const Vec2& uv, const Color& c, shaders::QuadMode mode);

    GLuint vao_ = 0, buffer_ = 0;
    GLuint texture_ = 0;
    std::vector<QuadVertex> vertices_;
};

}  // namespace platform
