// The frame's draw list, built in the render phase from the render registry and the interface
// layout: visible mesh renderers grouped by mesh and material with their world matrices for
// instanced drawing, then skinned meshes, trails, particles, 3D labels and the interface.
// Built once per frame by the back end (Backend::Render); the build reuses its storage.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_layout.h"

namespace platform {

class Camera;
class Cloth;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class TextMesh;
class TrailRenderer;

// One mesh drawn with one material at every matrix (one instanced draw call).
struct MeshBatch {
    std::uint64_t key = 0;  // mesh id << 32 | material id
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Mat4> matrices;
    std::vector<const MeshRenderer*> renderers;  // same order as matrices
    bool castShadows = false;                    // any instance casts one
};

struct SkinnedDraw {
    const SkinnedMeshRenderer* renderer;
    const Cloth* cloth;  // enabled cloth on the same object, or null
    Mat4 matrix;
};

struct DrawList {
    const Camera* camera = nullptr;  // null: nothing to draw the world with
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    // Every batch has at least one instance; their order is stable while the scene is.
    std::vector<MeshBatch> batches;
    std::vector<SkinnedDraw> skinned;
    std::vector<const TrailRenderer*> trails;
    std::vector<const ParticleSystem*> particles;
    std::vector<const TextMesh*> labels;
    // Overlay and world-space interface, in draw order (the back end draws overlay items
    // after the world, in this order).
    std::vector<UiElement> ui;
    int instanceCount = 0;  // mesh-renderer instances over all batches
};

// Builds draw lists; keep one per back end so batches and their storage carry over frames.
class RenderList {
public:
    // Takes room for a busy level's draws up front, so the first busy frame grows nothing.
    RenderList();

    // World part seen from `camera` (null: Camera::active()), plus the interface laid out for
    // `screenSize`.
    void Build(Vec2 screenSize, const Camera* camera = nullptr);
    // Only the mesh batches (the hot part; the benchmark measures it).
    void BuildBatches();
    const DrawList& list() const { return list_; }

private:
    MeshBatch& BatchFor(MeshRenderer& r, const Mesh* mesh, const Material* material);
    void DropEmptyBatches();

    // A key whose batch was dropped keeps its entry with this index, so a batch coming back
    // (a pooled effect switched on again) finds its entry without a new one being made.
    static constexpr std::uint32_t kDropped = UINT32_MAX;

    DrawList list_;
    std::unordered_map<std::uint64_t, std::uint32_t> slots_;  // key -> index in batches
    std::size_t droppedKeys_ = 0;
    // Dropped batches with their storage, handed to the next new batch.
    std::vector<MeshBatch> spare_;
};

}  // namespace platform
