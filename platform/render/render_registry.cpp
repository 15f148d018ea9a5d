// The render registry's lists: one per kind of thing that draws, kept in enable order.
#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

namespace {

// Above what the busiest shipped level has live at once; beyond it a list simply grows.
constexpr std::size_t kMeshRenderers = 4096;
constexpr std::size_t kSkinnedRenderers = 256;
constexpr std::size_t kTrails = 256;
constexpr std::size_t kParticleSystems = 1024;
constexpr std::size_t kLabels = 1024;
constexpr std::size_t kCameras = 16;

}  // namespace

RenderRegistry::RenderRegistry() {
    meshRenderers_.reserve(kMeshRenderers);
    skinned_.reserve(kSkinnedRenderers);
    trails_.reserve(kTrails);
    particles_.reserve(kParticleSystems);
    labels_.reserve(kLabels);
    cameras_.reserve(kCameras);
}

RenderRegistry& RenderRegistry::Current() {
    return Engine::Current().render();
}

template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

template void RenderRegistry::Erase(std::vector<MeshRenderer*>&, MeshRenderer*);
template void RenderRegistry::Erase(std::vector<SkinnedMeshRenderer*>&, SkinnedMeshRenderer*);
template void RenderRegistry::Erase(std::vector<TrailRenderer*>&, TrailRenderer*);
template void RenderRegistry::Erase(std::vector<ParticleSystem*>&, ParticleSystem*);
template void RenderRegistry::Erase(std::vector<TextMesh*>&, TextMesh*);
template void RenderRegistry::Erase(std::vector<Camera*>&, Camera*);

}  // namespace platform
