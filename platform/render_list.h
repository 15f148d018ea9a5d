// The render list: which renderers, cameras, particle systems and labels exist (components
// register while enabled on active objects), and the draw list the render phase builds from
// them: visible mesh renderers grouped by mesh and material with their world matrices for
// instanced drawing, then skinned meshes, trails, particles, 3D labels and the interface.
// Built once per frame by the back end (Backend::Render); the build reuses its storage.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/ui_layout.h"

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

// Everything that draws, for the current engine. Components add themselves in OnEnable and
// remove themselves in OnDisable/OnDestroy, so it lists exactly the live, switched-on ones.
class RenderRegistry {
public:
    static RenderRegistry& Current();

    void Add(MeshRenderer* r) { meshRenderers_.push_back(r); }
    void Remove(MeshRenderer* r) { Erase(meshRenderers_, r); }
    void Add(SkinnedMeshRenderer* r) { skinned_.push_back(r); }
    void Remove(SkinnedMeshRenderer* r) { Erase(skinned_, r); }
    void Add(TrailRenderer* r) { trails_.push_back(r); }
    void Remove(TrailRenderer* r) { Erase(trails_, r); }
    void Add(ParticleSystem* p) { particles_.push_back(p); }
    void Remove(ParticleSystem* p) { Erase(particles_, p); }
    void Add(TextMesh* t) { labels_.push_back(t); }
    void Remove(TextMesh* t) { Erase(labels_, t); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { Erase(cameras_, c); }

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<SkinnedMeshRenderer*>& skinnedRenderers() const { return skinned_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TextMesh*>& labels() const { return labels_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::uint64_t NextEnableSequence() { return ++enableSequence_; }

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item);

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<TrailRenderer*> trails_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TextMesh*> labels_;
    std::vector<Camera*> cameras_;
    std::uint64_t enableSequence_ = 0;
};

// Builds draw lists; keep one per back end so batches and their storage carry over frames.
class RenderList {
public:
    // World part seen from `camera` (null: Camera::active()), plus the interface laid out for
    // `screenSize`.
    void Build(Vec2 screenSize, const Camera* camera = nullptr);
    // Only the mesh batches (the hot part; the benchmark measures it).
    void BuildBatches();
    const DrawList& list() const { return list_; }

private:
    MeshBatch& BatchFor(MeshRenderer& r, const Mesh* mesh, const Material* material);
    void DropEmptyBatches();

    DrawList list_;
    std::unordered_map<std::uint64_t, std::uint32_t> slots_;  // key -> index in batches
};

}  // namespace platform
