// GPU copies of meshes: one vertex array (positions, texture coordinates, colours) and index buffer
// per mesh id, uploaded on first draw and again whenever the mesh's version changes; entries
// not drawn for a while are released. Used by the mesh pass in the render phase.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_api.h"

namespace platform {

class Mesh;

struct GlMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    std::uint64_t lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache();
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Floats per instance in the shared instance buffer: the world matrix (16), the colour (4)
    // and the texture's scale and offset (4).
    static constexpr std::size_t kInstanceFloats = 24;

    // The GPU copy of `mesh`, uploaded if it is new or changed. Its vertex array has the
    // per-instance attributes reading the shared instance buffer: the matrix at locations 4 to
    // 7, the colour at 8, the texture's scale and offset at 9.
    const GlMesh& Get(const Mesh& mesh, std::uint64_t frame);
    // A mesh that changes every frame (blend shapes, cloth) under its own key.
    const GlMesh& Stream(std::uint64_t key, const Mesh& mesh, std::uint64_t frame);
    // Points the instance attributes of `mesh` at `firstInstance` in the instance buffer.
    void BindInstances(const GlMesh& mesh, std::size_t firstInstance) const;
    GLuint instanceBuffer() const { return instanceBuffer_; }
    // Drops entries unused for many frames (meshes that no longer exist).
    void Collect(std::uint64_t frame);

private:
    void Upload(GlMesh& entry, const Mesh& mesh, GLenum usage);
    void Release(GlMesh& entry);

    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    GLuint instanceBuffer_ = 0;
    std::vector<float> scratch_;
};

}  // namespace platform
