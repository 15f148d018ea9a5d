// Mesh uploads. The interleaved layout is position (3 floats), uv (2 floats), colour (4 floats);
// meshes without uvs get (0, 0) so a texture samples its corner colour, and meshes without
// colours get white so the material colour stands alone.
#include "platform/gl/gl_mesh_cache.h"

#include "platform/render/mesh.h"

namespace platform {
namespace {
// Keeps GPU copies of meshes in one map and frees those that go unused. Get uploads when a mesh is
// new or its version changed, while Stream uploads on every call; both stamp the entry with the
// frame, which Collect compares against this limit. BindInstances points a mesh's per-instance
// attributes into the shared instance buffer. The OpenGL context must be current throughout,
// including construction and destruction.
constexpr std::uint64_t kKeepFrames = 600;
// Sets streamed keys apart from mesh ids in the same map: key 5 becomes 0x8000000000000005. This
// holds while ids stay below 2^63.
constexpr std::uint64_t kStreamKeyBit = 1ull << 63;
constexpr std::size_t kVertexFloats = 9;
// 9 floats make 36 bytes, with uv starting at byte 12 and colour at byte 20.
constexpr GLsizei kVertexStride = kVertexFloats * sizeof(float);
}  // namespace

GlMeshCache::GlMeshCache() {
    glGenBuffers(1, &instanceBuffer_);
}

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : meshes_) Release(entry);
    glDeleteBuffers(1, &instanceBuffer_);
}

void GlMeshCache::Release(GlMesh& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
    entry = {};
}

void GlMeshCache::Upload(GlMesh& entry, const Mesh& mesh, GLenum usage) {
    // The vertex array remembers the attribute setup, so this runs once per entry; later uploads
    // refill the same buffers.
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(5 * sizeof(float)));
        // This binding is stored in the vertex array, so it must happen while entry.vao is bound.
        // Later uploads get it back through glBindVertexArray alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
        for (GLuint location = 4; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        BindInstances(entry, 0);
    }
    glBindVertexArray(entry.vao);
    const std::size_t count = mesh.vertices.size();
    scratch_.resize(count * kVertexFloats);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &scratch_[i * kVertexFloats];
        v[0] = mesh.vertices[i].x;
        v[1] = mesh.vertices[i].y;
        v[2] = mesh.vertices[i].z;
        // Checked per vertex, so a uv or colour list shorter than the vertex list falls back just
        // for the remainder.
        const bool hasUv = i < mesh.uv.size();
        v[3] = hasUv ? mesh.uv[i].x : 0.0f;
        v[4] = hasUv ? mesh.uv[i].y : 0.0f;
        const Vec4 color = i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f);
        v[5] = color.x;
        v[6] = color.y;
        v[7] = color.z;
        v[8] = color.w;
    }
    // Needed on each upload: the vertex array doesn't restore this binding, and BindInstances
    // leaves the instance buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), usage);
    // Indices past the vertex array would read out of bounds on the GPU; such a mesh draws
    // nothing rather than garbage.
    bool indicesOk = true;
    // With 4 vertices, an index of 4 sets indexCount to 0. The version is still recorded, so Get
    // doesn't retry until the mesh changes.
    for (std::uint32_t index : mesh.indices) indicesOk = indicesOk && index < count;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    entry.indexCount = indicesOk ? static_cast<GLsizei>(mesh.indices.size()) : 0;
    entry.version = mesh.version();
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    // Creates a blank entry for an unknown id. The returned reference holds only until Collect
    // erases the entry.
    GlMesh& entry = meshes_[mesh.id()];
    if (entry.vao == 0 || entry.version != mesh.version())
        Upload(entry, mesh, GL_STATIC_DRAW);
    entry.lastUsedFrame = frame;
    return entry;
}

const GlMesh& GlMeshCache::Stream(std::uint64_t key, const Mesh& mesh, std::uint64_t frame) {
    GlMesh& entry = meshes_[key | kStreamKeyBit];
    Upload(entry, mesh, GL_STREAM_DRAW);
    entry.lastUsedFrame = frame;
    return entry;
}

void GlMeshCache::BindInstances(const GlMesh& mesh, std::size_t firstInstance) const {
    glBindVertexArray(mesh.vao);
    // Must precede the pointer calls, which capture the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
    // The first instance is chosen by shifting the attribute offsets, since neither OpenGL 3.3
    // core nor ES 3.0 has a base-instance draw call. From instance 0, the colour at location 8
    // starts at byte 64.
    const std::size_t base = firstInstance * kStride;
    // Four columns of the matrix, then the colour, then the texture's scale and offset.
    for (GLuint vec = 0; vec < 6; ++vec) {
        glVertexAttribPointer(4 + vec, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + vec * 4 * sizeof(float)));
    }
}

void GlMeshCache::Collect(std::uint64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // An entry last used in frame 100 survives through frame 700 and goes at 701. The
        // subtraction is unsigned, so frame must not be lower than a stamp already stored.
        if (frame - it->second.lastUsedFrame <= kKeepFrames) {
            ++it;
            continue;
        }
        Release(it->second);
        it = meshes_.erase(it);
    }
}

}  // namespace platform
