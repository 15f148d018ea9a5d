// The render registry's lists: one per kind of thing that draws, kept in enable order.
#include "platform/render/render_registry.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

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
