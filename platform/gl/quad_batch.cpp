// The quad batch: triangles in a streamed buffer, one draw per flush. Quads are sent as two
// triangles so fills (which are triangle lists) share the same batch.
#include "platform/gl/quad_batch.h"

#include <cstddef>

namespace platform {
namespace {
// Collects quads and triangles as plain vertices on the CPU and uploads them all in one draw. The
// constructor records the vertex layout once, the Add methods append through Push, and Flush draws
// and empties the list. Since a draw can use just one image texture, SetTexture flushes when the
// texture changes, so it has to be called before the quads that need it.
void Attribute(GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}
}  // namespace

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The indices have to match the attribute locations in the quad shader. Each pointer also
    // remembers the buffer bound at this moment, hence the bind above.
    Attribute(0, 3, offsetof(QuadVertex, x));
    Attribute(1, 2, offsetof(QuadVertex, u));
    Attribute(2, 4, offsetof(QuadVertex, r));
    Attribute(3, 1, offsetof(QuadVertex, mode));
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

int QuadBatch::SetTexture(GLuint texture) {
    if (texture == texture_)
        return 0;
    // The flush has to come before the new texture is stored, or the waiting quads would be drawn
    // with the wrong image.
    const int calls = Flush();
    texture_ = texture;
    return calls;
}

void QuadBatch::Push(const Vec3& p, const Vec2& uv, const Color& c, shaders::QuadMode mode) {
    vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a, static_cast<float>(mode)});
}

void QuadBatch::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& color,
                        shaders::QuadMode mode) {
    // Both triangles share the diagonal from corner 0 to corner 2, so a quad costs six vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) Push(corners[i], uvs[i], color, mode);
}

void QuadBatch::AddTriangle(const Vec3 corners[3], const Vec2 uvs[3], const Color& color,
                            shaders::QuadMode mode) {
    for (int i = 0; i < 3; ++i) Push(corners[i], uvs[i], color, mode);
}

int QuadBatch::Flush() {
    if (vertices_.empty())
        return 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so the upload needs its own bind.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan last frame's data
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    return 1;
}

}  // namespace platform
