// Engine: the three scenes (active, survivors of loads, templates), the SceneLoader's requests,
// and replacing the active scene at the end of a frame or right now at start-up.
#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/core/detail/engine_impl.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace platform {

// Gives access to the engine's scenes and swaps the active one. Ordinary loads only leave a
// request with the loader; ApplySceneLoad later takes the one that is due and hands it to
// ReplaceActiveScene, which LoadSceneNow calls directly. Objects moved to the persistent scene
// stay out of that swap, since it destroys the active scene alone.
Scene& Engine::ActiveScene() {
    return *impl_->active;
}
Scene& Engine::PersistentScene() {
    return *impl_->persistent;
}
Scene& Engine::TemplateScene() {
    return *impl_->templates;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    impl_->scenes.Register(name, std::move(builder));
}
bool Engine::HasScene(const std::string& name) const {
    return impl_->scenes.Has(name);
}
void Engine::SetBuildList(std::vector<std::string> names) {
    impl_->scenes.SetBuildList(std::move(names));
}
const std::vector<std::string>& Engine::BuildList() const {
    return impl_->scenes.BuildList();
}

void Engine::LoadScene(const std::string& name) {
    impl_->scenes.Request(name);
}
void Engine::LoadScene(int buildIndex) {
    impl_->scenes.Request(buildIndex);
}
AsyncOperation* Engine::LoadSceneAsync(const std::string& name) {
    return impl_->scenes.RequestAsync(name);
}
AsyncOperation* Engine::LoadSceneAsync(int buildIndex) {
    return impl_->scenes.RequestAsync(buildIndex);
}

// No request is queued: when this returns, the old scene's objects are gone, so pointers to them
// must not be used afterwards.
void Engine::LoadSceneNow(const std::string& name) {
    assert(!inFrame_ && "LoadSceneNow is for start-up and tests; use LoadScene inside a frame");
    ReplaceActiveScene(name, impl_->scenes.BuildIndexOf(name));
}

void Engine::ApplySceneLoad() {
    if (std::optional<SceneLoader::Load> load = impl_->scenes.TakeDue())
        ReplaceActiveScene(load->name, load->buildIndex);
}

void Engine::ReplaceActiveScene(const std::string& name, int buildIndex) {
    const SceneBuilder* found = impl_->scenes.Builder(name);
    // Checked before anything is torn down, so a load by an unknown name leaves the current scene
    // running.
    if (found == nullptr) {
        // A scene of the build list that is not in the catalog failed to load at start.
        const std::vector<std::string>& build = impl_->scenes.BuildList();
        const bool listed = std::find(build.begin(), build.end(), name) != build.end();
        Log::Error(listed ? "Scene '" + name +
                                "' couldn't be loaded because its content has faults (reported "
                                "when the content was loaded)"
                          : "Scene '" + name +
                                "' couldn't be loaded because it has not been added to the " +
                                "build settings");
        return;
    }
    DestroyScene(*impl_->active);
    RemoveDeadEntries();
    // Must be in place before the builder runs, because CreateGameObject without a parent asks for
    // the active scene. The assignment also frees the old Scene.
    impl_->active = std::make_unique<Scene>(name, buildIndex, SceneRole::Level);
    // A copy, so the callable survives if the builder registers scenes and so changes the catalog
    // entry behind `found`.
    const SceneBuilder builder = *found;
    // Between these two calls waking is held back, so components wake only once the whole tree
    // exists.
    BeginBuild();
    builder(*impl_->active);
    EndBuild();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    // MoveToScene takes an object and its descendants but not its ancestors, so the move starts at
    // the root. Called on a grandchild, this keeps the whole tree.
    GameObject* root = object->transform()->root()->gameObject();
    root->MoveToScene(impl_->persistent.get());
}

}  // namespace platform
