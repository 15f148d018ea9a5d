// Renderers: material instancing per material index, bounds, registration with the render
// registry, blend-shape baking, cloth sway and trail point history (recorded in LateUpdate,
// after tweens and camera follow have moved things for the frame).
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace platform {

namespace {
// An empty pointer with static lifetime, so lookups that return a const reference have something
// to refer to when the index is out of range or nothing is stored there.
const std::shared_ptr<Material> kNoMaterial;
}  // namespace

// ---------------------------------------------------------------- MaterialInstanceSlot

const std::shared_ptr<Material>& MaterialInstanceSlot::At(int index) const {
    const bool listed = index >= 0 && index < static_cast<int>(materials_.size());
    return listed ? materials_[static_cast<std::size_t>(index)] : kNoMaterial;
}

// Needs a non-negative index, which material() ensures by resolving the slot first. Storing at
// index 2 in an empty list makes three entries with the first two null, and At() reports those as
// no instance.
void MaterialInstanceSlot::Set(int index, std::shared_ptr<Material> material) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= materials_.size())
        materials_.resize(i + 1);
    materials_[i] = std::move(material);
}

// ---------------------------------------------------------------- Renderer

std::shared_ptr<Material>* Renderer::Slot(int index) {
    // Index 0 is the public field and index i maps to moreMaterials_[i - 1]. With two further
    // materials, index 2 gives entry 1 and index 3 gives null.
    if (index == 0)
        return &sharedMaterial;
    if (index < 1 || index > static_cast<int>(moreMaterials_.size()))
        return nullptr;
    return &moreMaterials_[static_cast<std::size_t>(index - 1)];
}

Material* Renderer::material(int index) {
    std::shared_ptr<Material>* slot = Slot(index);
    if (slot == nullptr || !*slot)
        return nullptr;
    // An instance is only ever handed out while it still sits in its slot: once the slot is
    // reassigned, the next call copies the new material.
    if (instance_.At(index) != *slot) {
        auto own = std::make_shared<Material>(**slot);
        own->name = (*slot)->name + " (Instance)";
        *slot = own;
        // The slot must receive the copy before this move empties `own`. Both then share
        // ownership, and that equality is what marks the slot as instanced on the next call.
        instance_.Set(index, std::move(own));
    }
    return instance_.At(index).get();
}

// Calls material() for each index, so reading this list instances every filled slot. Use
// sharedMaterials() to look without copying.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> all(static_cast<std::size_t>(materialCount()));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = material(static_cast<int>(i));
    return all;
}

bool Renderer::hasMaterialInstance(int index) const {
    const std::shared_ptr<Material>& own = instance_.At(index);
    // The null test matters: an empty slot and a missing instance are both null and would
    // otherwise compare equal.
    return own && own == sharedMaterialAt(index);
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> all;
    all.reserve(static_cast<std::size_t>(materialCount()));
    for (int i = 0; i < materialCount(); ++i) all.push_back(sharedMaterialAt(i));
    return all;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    sharedMaterial = list.empty() ? nullptr : list.front();
    // The offset is 0 for an empty list because begin() + 1 would run past its end. For {A, B, C},
    // A goes to sharedMaterial and {B, C} are kept here.
    moreMaterials_.assign(list.begin() + (list.empty() ? 0 : 1), list.end());
}

int Renderer::materialCount() const {
    // Once further materials exist, index 0 counts even when it is null, so indices stay aligned:
    // a null first entry plus two more gives 3.
    if (!moreMaterials_.empty())
        return 1 + static_cast<int>(moreMaterials_.size());
    return sharedMaterial ? 1 : 0;
}

const std::shared_ptr<Material>& Renderer::sharedMaterialAt(int index) const {
    if (index == 0)
        return sharedMaterial;
    if (index < 1 || index > static_cast<int>(moreMaterials_.size()))
        return kNoMaterial;
    return moreMaterials_[static_cast<std::size_t>(index - 1)];
}

Bounds Renderer::bounds() const {
    return localBounds().Transformed(transform()->localToWorldMatrix());
}

void Renderer::OnEnable() {
    Register(RenderRegistry::Current(), true);
}
// Removal tolerates a renderer that is not listed (OnDestroy follows OnDisable).
void Renderer::OnDisable() {
    Register(RenderRegistry::Current(), false);
}
void Renderer::OnDestroy() {
    Register(RenderRegistry::Current(), false);
}

// ---------------------------------------------------------------- MeshRenderer

const Mesh* MeshRenderer::mesh() const {
    // Looks again while the cache is empty, so a call made before OnEnable, or before a filter was
    // added, still finds one later.
    if (!filter_)
        filter_ = GetComponent<MeshFilter>();
    return filter_ && filter_->sharedMesh ? filter_->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
    const Mesh* m = mesh();
    return m ? m->bounds() : Bounds{};
}

// Refreshes the cached filter on every enable, before the base class lists the renderer for
// drawing.
void MeshRenderer::OnEnable() {
    filter_ = GetComponent<MeshFilter>();
    Renderer::OnEnable();
}

void MeshRenderer::Register(RenderRegistry& registry, bool add) {
    // Each concrete class repeats this line because the static type of `this` selects the registry
    // overload, and so the list. The base class has no matching overload.
    add ? registry.Add(this) : registry.Remove(this);
}

// ---------------------------------------------------------------- SkinnedMeshRenderer

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size()))
        return 0;
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0)
        return;
    if (index >= static_cast<int>(blendShapeWeights.size())) {
        // Weights skipped over start at zero: setting index 5 when two exist grows the list to
        // six.
        blendShapeWeights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    }
    blendShapeWeights[static_cast<std::size_t>(index)] = weight;
    // Raised even when the value is unchanged. Writing to the public blendShapeWeights directly
    // does not raise it.
    ++weightsVersion_;
}

// `out` must not be the shared mesh itself, since it is cleared before the source is read. The
// result carries no blend shapes, as they are already applied, and both exits mark it changed.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out.vertices.clear();
    out.normals.clear();
    out.uv.clear();
    out.indices.clear();
    out.blendShapes.clear();
    if (!sharedMesh) {
        out.MarkChanged();
        return;
    }
    const Mesh& src = *sharedMesh;
    out.name = src.name;
    out.vertices = src.vertices;
    out.normals = src.normals;
    out.uv = src.uv;
    out.indices = src.indices;
    const std::size_t shapes = std::min(blendShapeWeights.size(), src.blendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // Weights are percentages and shapes add up: a delta of 0.2 at weight 50 moves the vertex
        // by 0.1.
        const float w = blendShapeWeights[s] / 100.0f;
        if (w == 0)
            continue;
        const BlendShape& shape = src.blendShapes[s];
        const std::size_t n = std::min(shape.deltaVertices.size(), out.vertices.size());
        for (std::size_t i = 0; i < n; ++i) out.vertices[i] += shape.deltaVertices[i] * w;
        const std::size_t nn = std::min(shape.deltaNormals.size(), out.normals.size());
        for (std::size_t i = 0; i < nn; ++i) out.normals[i] += shape.deltaNormals[i] * w;
    }
    out.MarkChanged();
}

void SkinnedMeshRenderer::Register(RenderRegistry& registry, bool add) {
    add ? registry.Add(this) : registry.Remove(this);
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (!sharedMesh)
        return {};
    // Grow the rest bounds by every weighted shape's largest offset, so culling never clips a
    // thickened roll.
    Bounds b = sharedMesh->bounds();
    const std::size_t shapes = std::min(blendShapeWeights.size(), sharedMesh->blendShapes.size());
    Vec3 grow{0, 0, 0};
    for (std::size_t s = 0; s < shapes; ++s) {
        // Absolute values are used because extents grow symmetrically about the centre: a delta of
        // -0.2 on x at weight 50 adds 0.1 to the x extent.
        const float w = std::abs(blendShapeWeights[s]) / 100.0f;
        for (const Vec3& d : sharedMesh->blendShapes[s].deltaVertices)
            grow = glm::max(grow, glm::abs(d) * w);
    }
    b.extents += grow;
    return b;
}

// ---------------------------------------------------------------- Cloth

Vec3 Cloth::Displacement(const Vec3& v, double seconds) const {
    // Zero up to the pinned edge, then rising to full sway one unit beyond it. With the defaults,
    // a vertex at x = -0.5 has reach 0.5 and swings at most 0.04.
    const float reach = std::max(0.0f, v.x - pinnedX);
    // Subtracting the x term makes crests travel towards +x, by default at 1.6 * 1.5 = 2.4 units
    // per second. The floor on waveLength prevents division by zero.
    const double phase =
        2.0 * math::kPi * (seconds * waveFrequency - v.x / std::max(waveLength, 1e-3f));
    const float sway = waveAmplitude * std::min(reach, 1.0f) * static_cast<float>(std::sin(phase));
    return {0, 0, sway};
}

// ---------------------------------------------------------------- TrailRenderer

float TrailRenderer::WidthAt(int index) const {
    const int n = positionCount();
    // Also keeps n - 1 from being zero below. With five points and default widths, index 3 gives t
    // = 0.75 and a width of 0.225.
    if (n <= 1)
        return startWidth;
    const float t = static_cast<float>(index) / static_cast<float>(n - 1);  // 0 oldest, 1 newest
    return math::Lerp(endWidth, startWidth, t);
}

Bounds TrailRenderer::localBounds() const {
    if (points_.empty())
        return {};
    // Points are recorded in world space, but bounds() applies the object's matrix to this result,
    // so they are brought into local space first.
    const Mat4 toLocal = transform()->worldToLocalMatrix();
    // Starts at the first point rather than the local origin, which the trail need not touch.
    Bounds b{Vec3(toLocal * Vec4(points_.front().position, 1.0f)), Vec3(0, 0, 0)};
    for (const TrailPoint& p : points_) b.Encapsulate(Vec3(toLocal * Vec4(p.position, 1.0f)));
    b.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

// Written out because copying a vector does not carry over its spare capacity. A new authored
// field must be added to this list or copies will lose it.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      startColor(other.startColor),
      endColor(other.endColor),
      points_(other.points_) {
    ReserveLifetime();
}

// At most one point a frame lives for `time` seconds. Room for twice the target rate: a
// window's frames come unevenly, sometimes two within a sixtieth of a second.
void TrailRenderer::ReserveLifetime() {
    constexpr float kFramesPerSecond = 120.0f;
    // The default 0.5 seconds reserves 62 points. A negative time counts as zero.
    points_.reserve(static_cast<std::size_t>(std::max(time, 0.0f) * kFramesPerSecond) + 2);
}

// A trail loaded with its scene takes its room when it first wakes, at load.
void TrailRenderer::Awake() {
    ReserveLifetime();
}

void TrailRenderer::OnEnable() {
    // Clearing keeps the reserved capacity, so restarting a trail does not give up its room.
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::Register(RenderRegistry& registry, bool add) {
    add ? registry.Add(this) : registry.Remove(this);
}

void TrailRenderer::LateUpdate() {
    const double now = Engine::Current().time();
    const auto expired = [&](const TrailPoint& p) { return now - p.time > time; };
    // Points are appended in time order, so the expired ones form a prefix. This runs before the
    // emitting check so that a trail switched off still fades away.
    points_.erase(points_.begin(), std::find_if_not(points_.begin(), points_.end(), expired));
    if (!emitting)
        return;
    const Vec3 here = transform()->position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up: at 0.04 per frame, the default 0.1 is reached on the third frame.
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

// ---------------------------------------------------------------- TextMesh

void TextMesh::OnEnable() {
    // A label is not a Renderer, so it handles its own registration here and in the two methods
    // below.
    RenderRegistry::Current().Add(this);
}
void TextMesh::OnDisable() {
    RenderRegistry::Current().Remove(this);
}
void TextMesh::OnDestroy() {
    RenderRegistry::Current().Remove(this);
}

}  // namespace platform
