// Scene: the objects of one loaded level (or the survivors of scene loads, or the inert store
// of loaded templates). Owns its objects; lookups by name, tag and component type.
// Objects are created here; destruction is queued on the engine and applied at end of frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

enum class SceneRole { Level, Persistent, Templates };

class Scene {
public:
    Scene(std::string name, int buildIndex, SceneRole role);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneRole role() const { return role_; }
    // Objects of the template store never receive lifecycle calls.
    bool IsInert() const { return role_ == SceneRole::Templates; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // Active objects only, like a player-facing lookup; a "a/b" path walks children.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy()))
                continue;
            if (auto* c = o->GetComponent<T>())
                return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy()))
                continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Drops the destroyed objects; a scan only when one of them was destroyed since the last.
    void RemoveDestroyed();

    std::string name_;
    int buildIndex_;
    SceneRole role_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool holdsDestroyed_ = false;  // set by the engine as it destroys an object here
};

}  // namespace platform
