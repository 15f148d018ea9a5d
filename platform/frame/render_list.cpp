// The render registry and the draw-list build of the render phase. The batch pass is the hot
// loop: for every listed mesh renderer it reads the cached world matrix, leaves the renderer out
// when its box is outside the camera's frustum, and appends the matrix with the instance's
// colour to the batch of its (mesh, look) pair, found through the slot and look the renderer
// used last frame, so a steady scene does no hashing and no allocation.
#include "platform/frame/render_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

namespace {

// Above what the busiest shipped level draws at once; beyond it a list simply grows.
constexpr std::size_t kBatches = 512;
constexpr std::size_t kSkinned = 64;
constexpr std::size_t kTrails = 256;
constexpr std::size_t kParticleSystems = 1024;
constexpr std::size_t kLabels = 1024;
constexpr std::size_t kUiElements = 2048;
// Past this many entries of dropped keys they are forgotten (materials of destroyed objects
// never come back).
constexpr std::size_t kMaxDroppedKeys = 4096;
// A blob shadow's radius over the caster's half-footprint, and its fade: gone once the caster
// floats this many radii (plus one unit) above the ground.
constexpr float kShadowSpread = 1.4f;
constexpr float kShadowFadeRadii = 6.0f;

// Materials whose shader reads values of their own, or that are see-through (their batches are
// sorted back to front as wholes), draw on their own.
bool DrawsAlone(const Material& m) {
    return m.blend != BlendMode::Opaque || m.shader == "Flag" || m.shader == "Carpet";
}

// The box a renderer needs in view to matter: its own, reaching down as far as its shadow.
Bounds CullingBox(const Bounds& box, bool castsShadow) {
    if (!castsShadow)
        return box;
    Bounds b = box;
    const float reach = ShadowReach(box);
    b.center.y -= reach * 0.5f;
    b.extents.y += reach * 0.5f;
    return b;
}

}  // namespace

float ShadowRadius(const Bounds& caster) {
    return std::max(caster.extents.x, caster.extents.z) * kShadowSpread + 0.05f;
}

float ShadowReach(const Bounds& caster) {
    return ShadowRadius(caster) * kShadowFadeRadii + 1.0f;
}

RenderList::RenderList() {
    list_.batches.reserve(kBatches);
    spare_.reserve(kBatches);
    list_.skinned.reserve(kSkinned);
    list_.trails.reserve(kTrails);
    list_.particles.reserve(kParticleSystems);
    list_.labels.reserve(kLabels);
    list_.ui.reserve(kUiElements);
}

// ---------------------------------------------------------------- batches

std::uint32_t RenderList::LookOf(MeshRenderer& r, const Material& m) {
    if (r.lookId_ != 0) {
        // The version covers the texture; the public fields are compared every frame.
        const Look& last = lookById_[r.lookId_ - 1];
        const bool sameFields = last.blend == static_cast<int>(m.blend) &&
                                last.renderQueue == m.renderQueue && last.outline == m.outline &&
                                last.shader == m.shader;
        if (sameFields && r.lookMaterial_ == m.id() && r.lookVersion_ == m.version())
            return r.lookId_;
        // A tweened colour changes the version every frame, a pooled object may take another
        // material of the same look: still the last look, found without making a key.
        if (sameFields && last.texture == m.mainTexture() &&
            last.material == (DrawsAlone(m) ? m.id() : 0)) {
            r.lookMaterial_ = m.id();
            r.lookVersion_ = m.version();
            return r.lookId_;
        }
    }
    const LookView view{m.shader,      m.mainTexture(), static_cast<int>(m.blend),
                        m.renderQueue, m.outline,       DrawsAlone(m) ? m.id() : 0};
    auto it = looks_.find(view);
    if (it == looks_.end()) {
        Look look{std::string(view.shader),
                  std::string(view.texture),
                  view.blend,
                  view.renderQueue,
                  view.outline,
                  view.material};
        it = looks_.emplace(look, static_cast<std::uint32_t>(lookById_.size() + 1)).first;
        lookById_.push_back(std::move(look));
    }
    r.lookId_ = it->second;
    r.lookMaterial_ = m.id();
    r.lookVersion_ = m.version();
    return r.lookId_;
}

MeshBatch& RenderList::BatchFor(MeshRenderer& r, const Mesh* mesh, const Material* material) {
    const std::uint64_t key = (static_cast<std::uint64_t>(mesh->id()) << 32) | LookOf(r, *material);
    auto& batches = list_.batches;
    if (r.batchSlot_ < batches.size() && batches[r.batchSlot_].key == key) {
        return batches[r.batchSlot_];
    }
    auto [it, inserted] = slots_.try_emplace(key, kDropped);
    if (it->second == kDropped) {
        if (!inserted)
            --droppedKeys_;
        it->second = static_cast<std::uint32_t>(batches.size());
        if (spare_.empty()) {
            batches.emplace_back();
        } else {
            batches.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        batches.back().key = key;
        batches.back().fresh = true;
    }
    r.batchSlot_ = it->second;
    MeshBatch& b = batches[it->second];
    b.mesh = mesh;
    return b;
}

// Room for every member of a batch, seen or not, so turning the camera grows nothing.
void RenderList::ReserveForMembers() {
    for (MeshBatch& b : list_.batches) {
        const auto members = static_cast<std::size_t>(b.members);
        if (b.matrices.capacity() >= members)
            continue;
        b.matrices.reserve(members);
        b.looks.reserve(members);
        b.renderers.reserve(members);
    }
}

// The kept batches close up in their order; the dropped ones go to the spares with their
// storage and their keys stay listed as dropped, so none of this allocates in play.
void RenderList::DropEmptyBatches() {
    auto& batches = list_.batches;
    if (std::none_of(batches.begin(), batches.end(),
                     [](const MeshBatch& b) { return b.members == 0; })) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        MeshBatch& b = batches[i];
        if (b.members == 0) {
            slots_.find(b.key)->second = kDropped;
            ++droppedKeys_;
            spare_.push_back(std::move(b));
            continue;
        }
        slots_.find(b.key)->second = static_cast<std::uint32_t>(kept);
        if (kept != i)
            batches[kept] = std::move(b);
        ++kept;
    }
    batches.erase(batches.begin() + static_cast<std::ptrdiff_t>(kept), batches.end());
    if (droppedKeys_ > kMaxDroppedKeys) {
        std::erase_if(slots_, [](const auto& entry) { return entry.second == kDropped; });
        droppedKeys_ = 0;
    }
}

void RenderList::BuildBatches(const Frustum& frustum) {
    for (MeshBatch& b : list_.batches) {
        b.matrices.clear();
        b.looks.clear();
        b.renderers.clear();
        b.castShadows = false;
        b.members = 0;
        b.fresh = false;
    }
    int instances = 0;
    for (MeshRenderer* r : RenderRegistry::Current().meshRenderers()) {
        const Mesh* mesh = r->mesh();
        // Meshes have no submeshes, so a renderer is drawn once, with material 0; its further
        // materials are state for game code (a band's scrolling belt) and are not drawn. A
        // renderer whose material 0 is empty draws nothing.
        const Material* material = r->sharedMaterial.get();
        if (mesh == nullptr || material == nullptr)
            continue;
        MeshBatch& b = BatchFor(*r, mesh, material);
        if (++b.members == 1)
            b.material = material;
        const Mat4& world = r->transform()->localToWorldMatrix();
        if (frustum.culls() && !b.fresh &&
            !frustum.MaySee(CullingBox(mesh->bounds().Transformed(world), r->castShadows))) {
            continue;
        }
        b.matrices.push_back(world);
        const Vec2 scale = material->mainTextureScale(), offset = material->mainTextureOffset();
        b.looks.push_back({material->color(), Vec4(scale.x, scale.y, offset.x, offset.y)});
        b.renderers.push_back(r);
        b.castShadows = b.castShadows || r->castShadows;
        ++instances;
    }
    list_.instanceCount = instances;
    ReserveForMembers();
    DropEmptyBatches();
}

// ---------------------------------------------------------------- the whole list

// A label is kept while a sphere about its origin, as large as its text can be drawn, may be
// seen: its line height grown to the nearest limit the back end keeps on screen, times its
// length.
void RenderList::CullLabels(const Frustum& frustum) {
    list_.labels.clear();
    const float projectionScaleY = list_.projection[1][1];
    const Vec3 forward = list_.camera ? list_.camera->viewRotation() * math::kForward : Vec3(0);
    for (const TextMesh* t : RenderRegistry::Current().labels()) {
        if (t->text.empty() || t->color.a <= 0)
            continue;
        if (frustum.culls()) {
            const Vec3 origin = t->transform()->position();
            const Vec3 scale = t->transform()->lossyScale();
            float line = t->lineHeight() * std::max({std::abs(scale.x), std::abs(scale.y), 1e-6f});
            const float depth = list_.camera->orthographic
                                    ? 1.0f
                                    : glm::dot(origin - list_.cameraPosition, forward);
            if (t->minScreenHeight > 0 && depth > 0 && projectionScaleY > 0)
                line = std::max(line, t->minScreenHeight * 2 * depth / projectionScaleY);
            const float radius = line * static_cast<float>(t->text.size() + 1);
            if (!frustum.MaySee(origin, radius))
                continue;
        }
        list_.labels.push_back(t);
    }
}

void RenderList::Build(Vec2 screenSize, const Camera* camera, const Mat4* projection) {
    const RenderRegistry& registry = RenderRegistry::Current();
    list_.camera = camera ? camera : Camera::active();
    Frustum frustum;
    if (list_.camera) {
        list_.view = list_.camera->worldToCameraMatrix();
        list_.projection = projection ? *projection : list_.camera->projectionMatrix();
        list_.cameraPosition = list_.camera->viewPosition();
        frustum = Frustum(list_.projection * list_.view);
    }
    BuildBatches(frustum);

    list_.skinned.clear();
    for (const SkinnedMeshRenderer* r : registry.skinnedRenderers()) {
        if (!r->sharedMesh || !r->sharedMaterial)
            continue;
        if (!frustum.MaySee(CullingBox(r->bounds(), r->castShadows)))
            continue;
        const Cloth* cloth = r->GetComponent<Cloth>();
        if (cloth && !cloth->enabled())
            cloth = nullptr;
        list_.skinned.push_back({r, cloth, r->transform()->localToWorldMatrix()});
    }
    list_.trails.clear();
    for (const TrailRenderer* t : registry.trails()) {
        if (t->positionCount() >= 2 && t->sharedMaterial)
            list_.trails.push_back(t);
    }
    list_.particles.clear();
    for (const ParticleSystem* p : registry.particleSystems()) {
        if (p->particleCount() > 0)
            list_.particles.push_back(p);
    }
    CullLabels(frustum);
    const auto& ui = Engine::Current().ui().Layout(screenSize);
    list_.ui.assign(ui.begin(), ui.end());
}

}  // namespace platform
