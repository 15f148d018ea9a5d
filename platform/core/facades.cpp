// The static facades: each forwards to the current engine.
#include "platform/core/facades.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace platform {

// Lets game code reach the engine through free functions and static members that hold no state of
// their own. Nearly every call looks up the current engine anew and passes its arguments on, so an
// engine must exist by then; clock values are narrowed to float on the way out. The lookups and
// CreateGameObject add a little logic, choosing between the active scene and the persistent one.
float Time::deltaTime() {
    return static_cast<float>(Engine::Current().deltaTime());
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().unscaledDeltaTime());
}
float Time::time() {
    return static_cast<float>(Engine::Current().time());
}
float Time::timeScale() {
    return static_cast<float>(Engine::Current().timeScale());
}
void Time::SetTimeScale(float s) {
    Engine::Current().SetTimeScale(s);
}
float Time::fixedDeltaTime() {
    // A constant of the Engine class, so this one needs no current engine and does not follow the
    // time scale.
    return static_cast<float>(Engine::kFixedStep);
}
std::uint64_t Time::frameCount() {
    return Engine::Current().frameCount();
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}

// Leaves a request only: GetActiveScene keeps returning the old scene until the engine applies the
// load, so code after this call still runs against the old objects.
void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}
// Counts the names in the build list, including any whose content failed to load, so an index
// below this count can still fail to load.
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().BuildList().size());
}

void Destroy(Object* target, double delay) {
    Engine::Current().Destroy(target, delay);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
GameObject* InstantiatePooled(const GameObject& original, const Vec3& position,
                              const Quat& rotation) {
    return Engine::Current().InstantiatePooled(original, position, rotation);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}
GameObject* CreateGameObject(std::string name, Transform* parent) {
    // A child goes to its parent's scene, so one created under a survivor of scene loads survives
    // with it instead of being tied to the active scene.
    Scene& scene =
        parent != nullptr ? *parent->gameObject()->scene() : Engine::Current().ActiveScene();
    return scene.CreateGameObject(std::move(name), parent);
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    // The active scene wins when both hold a match; the survivors are searched only if it has
    // none. The template scene is not searched, so a loaded prefab is never returned in place of
    // its copies.
    if (GameObject* o = e.ActiveScene().Find(nameOrPath))
        return o;
    return e.PersistentScene().Find(nameOrPath);
}
GameObject* FindWithTag(std::string_view tag) {
    Engine& e = Engine::Current();
    if (GameObject* o = e.ActiveScene().FindWithTag(tag))
        return o;
    return e.PersistentScene().FindWithTag(tag);
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    Engine& e = Engine::Current();
    auto out = e.ActiveScene().FindGameObjectsWithTag(tag);
    auto more = e.PersistentScene().FindGameObjectsWithTag(tag);
    // Matches from the active scene come first, then the survivors. No object appears twice,
    // because moving one between scenes releases it from the old scene.
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

}  // namespace platform
