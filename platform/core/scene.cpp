// Scene: object ownership and lookups. Objects queued for destruction are skipped by lookups
// and removed in one pass at the end of the frame.
#include "platform/core/scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(std::string name, int buildIndex, SceneRole role)
    : name_(std::move(name)), buildIndex_(buildIndex), role_(role) {}

Scene::~Scene() = default;

// The object is adopted before it is parented, so its scene is already set when SetParent reports
// the change. Passing false keeps the new object's local pose, read relative to the parent.
GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = Adopt(std::move(object));
    if (parent != nullptr)
        raw->transform()->SetParent(parent, false);
    return raw;
}

// Takes ownership. The returned pointer survives growth of the vector, which moves the unique_ptrs
// and not the objects.
GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// Hands ownership back to the caller, or null when this scene does not hold the object. Only this
// one object moves; its children stay listed here.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it == objects_.end())
        return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    out->scene_ = nullptr;
    return out;
}

void Scene::RemoveDestroyed() {
    if (!holdsDestroyed_)
        return;
    // Cleared before the erase, so a mark set while destructors run is kept for the next pass.
    holdsDestroyed_ = false;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return !o->IsAlive(); }),
                   objects_.end());
}

// The head of the path may match any active object, not just a root. If the rest of the path fails
// under one match, the search goes on: for "Door/Key" a second Door is tried when the first has no
// Key.
GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyQueued_ || !o->activeInHierarchy() || o->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return o.get();
        // Transform::Find ignores the active state, so the result is checked here.
        Transform* t = o->transform()->Find(path.substr(slash + 1));
        if (t != nullptr && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

// With several matches, the one earliest in objects_ wins.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->activeInHierarchy() && o->tag() == tag)
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->activeInHierarchy() && o->tag() == tag)
            out.push_back(o.get());
    }
    return out;
}

// Unlike the lookups above, this includes inactive objects.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->transform()->parent() == nullptr && !o->destroyQueued_)
            out.push_back(o.get());
    }
    return out;
}

}  // namespace platform
