// The static facades game code uses instead of holding the engine: Time, Application,
// SceneManager and the object functions (Destroy, Instantiate, lookups). Each reads the current
// engine (Engine::Current), so they work from any frame phase while an engine exists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_loader.h"

namespace platform {

class GameObject;
class Object;
class Scene;
class Transform;

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
};

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static AsyncOperation* LoadSceneAsync(const std::string& name);
    static AsyncOperation* LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
};

void Destroy(Object* target, double delay = 0);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Engine::InstantiatePooled: an idle copy of the template again, or a new one the pool keeps.
GameObject* InstantiatePooled(const GameObject& original, const Vec3& position,
                              const Quat& rotation);
void DontDestroyOnLoad(GameObject* object);
// A new object in the active scene.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
// Lookups over the active scene and the survivors of scene loads (active objects only).
GameObject* FindGameObject(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace platform
