// The render registry and the draw-list build of the render phase. The batch pass is the hot
// loop: for every listed mesh renderer it reads the cached world matrix and appends it to the
// batch of its (mesh, material) pair, found through the slot the renderer used last frame, so a
// steady scene does no hashing and no allocation.
#include "platform/frame/render_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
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

}  // namespace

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

MeshBatch& RenderList::BatchFor(MeshRenderer& r, const Mesh* mesh, const Material* material) {
    const std::uint64_t key = (static_cast<std::uint64_t>(mesh->id()) << 32) | material->id();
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
    }
    r.batchSlot_ = it->second;
    MeshBatch& b = batches[it->second];
    b.mesh = mesh;
    b.material = material;
    return b;
}

// The kept batches close up in their order; the dropped ones go to the spares with their
// storage and their keys stay listed as dropped, so none of this allocates in play.
void RenderList::DropEmptyBatches() {
    auto& batches = list_.batches;
    if (std::none_of(batches.begin(), batches.end(),
                     [](const MeshBatch& b) { return b.matrices.empty(); })) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        MeshBatch& b = batches[i];
        if (b.matrices.empty()) {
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

void RenderList::BuildBatches() {
    for (MeshBatch& b : list_.batches) {
        b.matrices.clear();
        b.renderers.clear();
        b.castShadows = false;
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
        b.matrices.push_back(r->transform()->localToWorldMatrix());
        b.renderers.push_back(r);
        b.castShadows = b.castShadows || r->castShadows;
        ++instances;
    }
    list_.instanceCount = instances;
    DropEmptyBatches();
}

// ---------------------------------------------------------------- the whole list

void RenderList::Build(Vec2 screenSize, const Camera* camera) {
    const RenderRegistry& registry = RenderRegistry::Current();
    list_.camera = camera ? camera : Camera::active();
    if (list_.camera) {
        list_.view = list_.camera->worldToCameraMatrix();
        list_.projection = list_.camera->projectionMatrix();
        list_.cameraPosition = list_.camera->viewPosition();
    }
    BuildBatches();

    list_.skinned.clear();
    for (const SkinnedMeshRenderer* r : registry.skinnedRenderers()) {
        if (!r->sharedMesh || !r->sharedMaterial)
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
    list_.labels.clear();
    for (const TextMesh* t : registry.labels()) {
        if (!t->text.empty() && t->color.a > 0)
            list_.labels.push_back(t);
    }
    const auto& ui = Engine::Current().ui().Layout(screenSize);
    list_.ui.assign(ui.begin(), ui.end());
}

}  // namespace platform
