// The render registry: which renderers, cameras, particle systems and labels exist. Components
// register while enabled on active objects and leave when disabled or destroyed; the frame's
// draw list (platform/frame/render_list.h) and camera selection read it in the render phase.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class TextMesh;
class TrailRenderer;

// Everything that draws, for the current engine. Components add themselves in OnEnable and
// remove themselves in OnDisable/OnDestroy, so it lists exactly the live, switched-on ones.
class RenderRegistry {
public:
    // Takes room for a busy level's worth of each kind, so a renderer, trail or camera switched
    // on during play does not grow its list.
    RenderRegistry();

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

}  // namespace platform
