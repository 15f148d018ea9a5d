// The frame's draw list, built in the render phase from the render registry and the interface
// layout: the mesh renderers the camera may see, grouped by mesh and by what their material
// draws with (shader, texture, blending: its look), each instance with its world matrix, colour
// and texture placement for instanced drawing; then skinned meshes, trails, particles, the 3D
// labels in view and the interface. Built once per frame by the back end (Backend::Render);
// the build reuses its storage.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/frame/frustum.h"
#include "platform/ui/ui_layout.h"

namespace platform {

struct Bounds;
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

// What an instance brings of its own material besides the look: its colour, and its texture's
// scale (xy) and offset (zw).
struct InstanceLook {
    Color color;
    Vec4 uvTransform;
};

// One mesh drawn with one look at every matrix (one instanced draw call). `material` is the
// first instance's material: the look (shader, texture, blending) is read from it; each
// instance's colour and texture placement from `looks`.
struct MeshBatch {
    std::uint64_t key = 0;  // mesh id << 32 | look id
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Mat4> matrices;
    std::vector<InstanceLook> looks;             // same order as matrices
    std::vector<const MeshRenderer*> renderers;  // same order as matrices
    bool castShadows = false;                    // any instance casts one
    // Renderers of the batch this frame, those out of view included: a batch whose instances
    // are all out of sight stays listed (empty) with its storage, so objects coming into view
    // allocate nothing.
    int members = 0;
    // Made (or brought back) this frame: every member is drawn once, in view or not, so the
    // driver prepares what the batch draws with (shader variants, uploads) with the scene's
    // first frame rather than when the batch first comes into view.
    bool fresh = false;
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
    // Every batch has at least one renderer, which may all be out of view (no instance); their
    // order is stable while the scene is.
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

// A caster's blob shadow: its radius, and how far below the caster's bounds it can fall before
// it has faded out (the back end's shadow pass and the culling of casters agree on both).
float ShadowRadius(const Bounds& caster);
float ShadowReach(const Bounds& caster);

// Builds draw lists; keep one per back end so batches and their storage carry over frames.
class RenderList {
public:
    // Takes room for a busy level's draws up front, so the first busy frame grows nothing.
    RenderList();

    // World part seen from `camera` (null: Camera::active()), plus the interface laid out for
    // `screenSize`. Renderers and labels the camera cannot see are left out; `projection`
    // replaces the camera's own for a picture of another shape than the screen.
    void Build(Vec2 screenSize, const Camera* camera = nullptr, const Mat4* projection = nullptr);
    // Only the mesh batches (the hot part; the benchmark measures it), of the renderers that
    // `frustum` may see (all by default).
    void BuildBatches(const Frustum& frustum = Frustum());
    const DrawList& list() const { return list_; }

private:
    MeshBatch& BatchFor(MeshRenderer& r, const Mesh* mesh, const Material* material);
    // The id of the look `material` draws with; materials that differ only in colour and
    // texture placement share it.
    std::uint32_t LookOf(MeshRenderer& r, const Material& material);
    void ReserveForMembers();
    void DropEmptyBatches();
    void CullLabels(const Frustum& frustum);

    // A key whose batch was dropped keeps its entry with this index, so a batch coming back
    // (a pooled effect switched on again) finds its entry without a new one being made.
    static constexpr std::uint32_t kDropped = UINT32_MAX;

    DrawList list_;
    std::unordered_map<std::uint64_t, std::uint32_t> slots_;  // key -> index in batches
    std::size_t droppedKeys_ = 0;
    // Dropped batches with their storage, handed to the next new batch.
    std::vector<MeshBatch> spare_;
    // Looks by what they draw with; a material that must draw on its own (its shader reads
    // values of its own, or it is see-through and sorted by distance) has its id in `material`.
    template <class Text>
    struct LookFields {
        Text shader;
        Text texture;
        int blend = 0;
        int renderQueue = 0;
        bool outline = true;
        std::uint32_t material = 0;
        auto Tie() const {
            return std::tuple(std::string_view(shader), std::string_view(texture), blend,
                              renderQueue, outline, material);
        }
    };
    using Look = LookFields<std::string>;
    // A look named by a material's own strings: looked up without copying them.
    using LookView = LookFields<std::string_view>;
    struct ByTie {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.Tie() < b.Tie();
        }
    };
    std::map<Look, std::uint32_t, ByTie> looks_;
    std::vector<Look> lookById_;  // index: look id - 1
};

}  // namespace platform
