// Renderers: what draws a scene object. MeshFilter holds the mesh; MeshRenderer draws it with a
// shared material (or its own instance, made on first access to material()), and may carry
// further materials by index for game code to change (material(i)); SkinnedMeshRenderer
// adds blend-shape weights; Cloth waves a skinned mesh while on; TrailRenderer records a point
// history in LateUpdate; TextMesh is a 3D text label. Enabled renderers on active objects are
// listed in the RenderRegistry (render_registry.h), from which the render phase builds its draw
// list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/text_anchor.h"

namespace platform {

class MeshFilter;
class RenderRegistry;

// Holds the renderer's own material copies, by material index. Copying a renderer
// (Instantiate) copies the slots empty, so the copy makes its own instances instead of editing
// the original's.
class MaterialInstanceSlot {
public:
    MaterialInstanceSlot() = default;
    MaterialInstanceSlot(const MaterialInstanceSlot&) {}
    MaterialInstanceSlot& operator=(const MaterialInstanceSlot&) { return *this; }
    // The instance made for `index`, or null.
    const std::shared_ptr<Material>& At(int index) const;
    // Stores the instance made for `index`.
    void Set(int index, std::shared_ptr<Material> material);

private:
    std::vector<std::shared_ptr<Material>> materials_;
};

class Renderer : public Component {
public:
    // --- authored
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent draws: higher draws later

    // The renderer's own copy of its material, made from `sharedMaterial` on the first call and
    // stored back into `sharedMaterial`; later calls return the same copy. Changing it leaves
    // the material other renderers share alone. Null when there is no material at all.
    // Same as material(0).
    Material* material() { return material(0); }
    // Assigns a material for this renderer (shared: material() will copy it again when called).
    void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); }
    // True when `sharedMaterial` is this renderer's own instance.
    bool hasMaterialInstance() const { return hasMaterialInstance(0); }

    // Every material by index. Index 0 is `sharedMaterial` itself (assigning either changes
    // both); the rest are kept by the renderer. Empty when there is no material at all.
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    // Replaces every material: entry 0 becomes `sharedMaterial`. Instances made earlier are
    // dropped the same way SetSharedMaterial drops them: material(i) copies the new entry.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    int materialCount() const;
    // The material at `index` as assigned (shared or this renderer's instance); null outside
    // 0..materialCount()-1. Does not copy.
    const std::shared_ptr<Material>& sharedMaterialAt(int index) const;
    // The renderer's own copy of the material at `index`, made on the first call for that index
    // and stored back into the slot, exactly as material() does for index 0. Other indices are
    // not copied. Null when the slot is empty or `index` is outside the list.
    Material* material(int index);
    // Own copies of every material, each made on first access; entries for empty slots are
    // null.
    std::vector<Material*> materials();
    // True when the material at `index` is this renderer's own instance.
    bool hasMaterialInstance(int index) const;

    // Bounds of what it draws, in its own local space and in the world.
    virtual Bounds localBounds() const = 0;
    Bounds bounds() const;

    // Listed in the render registry while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    // Adds this renderer to (or removes it from) the registry list of its kind.
    virtual void Register(RenderRegistry& registry, bool add) = 0;

private:
    // The slot of `index` (sharedMaterial for 0), or null outside the list.
    std::shared_ptr<Material>* Slot(int index);

    // Materials 1 and up; index 0 lives in `sharedMaterial`.
    std::vector<std::shared_ptr<Material>> moreMaterials_;
    MaterialInstanceSlot instance_;
};

class MeshFilter final : public Component {
public:
    // --- authored (content names a primitive such as "Cube" or an OBJ file)
    std::shared_ptr<const Mesh> sharedMesh;
};

class MeshRenderer final : public Renderer {
public:
    // The mesh of the MeshFilter on the same object (null without one).
    const Mesh* mesh() const;
    Bounds localBounds() const override;
    void OnEnable() override;

protected:
    void Register(RenderRegistry& registry, bool add) override;

private:
    friend class RenderList;
    mutable Ref<MeshFilter> filter_;
    std::uint32_t batchSlot_ = 0;  // the batch this renderer went into last frame
    // The look its material drew with last frame, and the material's id and version then.
    std::uint32_t lookId_ = 0, lookMaterial_ = 0, lookVersion_ = 0;
};

class SkinnedMeshRenderer final : public Renderer {
public:
    // --- authored
    std::shared_ptr<const Mesh> sharedMesh;
    std::vector<float> blendShapeWeights;  // by blend-shape index, 0 to 100

    float GetBlendShapeWeight(int index) const;
    // Stores the weight for `index` (>= 0); a mesh without that shape simply ignores it.
    void SetBlendShapeWeight(int index, float weight);
    // Raised on every weight change, so the back end re-bakes only when needed.
    std::uint32_t weightsVersion() const { return weightsVersion_; }
    // The mesh with every weighted blend shape applied: vertex + delta * weight / 100.
    void BakeMesh(Mesh& out) const;
    Bounds localBounds() const override;

protected:
    void Register(RenderRegistry& registry, bool add) override;

private:
    std::uint32_t weightsVersion_ = 1;
};

// Cloth simulation of a skinned mesh on the same object: while enabled the back end displaces
// the vertices with Displacement(); switched off, the mesh hangs still.
class Cloth final : public Component {
public:
    // --- authored
    float waveAmplitude = 0.08f;  // world units at the free edge
    float waveFrequency = 1.6f;   // waves per second
    float waveLength = 1.5f;      // world units between crests along x
    float pinnedX = -1.0f;        // local x of the pinned edge; sway grows away from it

    // Local offset of a vertex at local position `v` at time `seconds` (along local z).
    Vec3 Displacement(const Vec3& v, double seconds) const;
};

struct TrailPoint {
    Vec3 position;
    double time;  // engine time when recorded
};

// A ribbon behind a moving object. Each LateUpdate adds the object's world position once it has
// moved `minVertexDistance` from the last point and drops points older than `time` seconds.
// Switching it on starts a fresh history, so a pooled object does not draw a streak from where
// it was parked.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer() = default;
    // A copy (a pooled object made at load) takes its room for points at once, so a copy first
    // switched on during play records its trail without allocating.
    TrailRenderer(const TrailRenderer& other);

    // --- authored
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const {
        return points_.at(static_cast<std::size_t>(index)).position;
    }
    // Oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    float WidthAt(int index) const;  // start width at the newest point, end width at the oldest

    Bounds localBounds() const override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

protected:
    void Register(RenderRegistry& registry, bool add) override;

private:
    // Room for the whole lifetime at one point per 60th of a second.
    void ReserveLifetime();

    std::vector<TrailPoint> points_;
};

// A text label in the 3D world, drawn as a flat quad strip in its object's x-y plane (facing
// -z, towards a camera looking along +z) or turned to the camera when `faceCamera` is set.
class TextMesh final : public Component {
public:
    // --- authored
    std::string text;
    Color color = Color::White();
    std::string font;            // content path of a TTF; empty: the default font
    float fontSize = 48;         // atlas pixel height of one line
    float characterSize = 0.1f;  // world units per 10 atlas pixels
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool faceCamera = false;
    // Limits on the drawn line height, as shares of the view height: a far label grows to stay
    // readable, a near one shrinks so it never fills the view (0: no limit on that side).
    float minScreenHeight = 0.018f;
    float maxScreenHeight = 0.08f;

    void SetText(std::string value) { text = std::move(value); }
    // World height of one line of text.
    float lineHeight() const { return fontSize * characterSize / 10.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace platform
