// GameObject: a named, tagged scene object with an active flag, a Transform and an ordered list
// of components. Adding a component to an active object wakes it at once; while a scene or a
// copied template is being built, waking waits until the whole tree exists (engine.cpp).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        raw->executionOrder_ = ExecutionOrderOf<T>();
        raw->hooks_ = HooksOf<T>();
        raw->clone_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
        Attach(std::move(c));
        return raw;
    }
    // Adds an already built component (the content loader's factories use this); `hooks` is
    // HooksOf<T>() of its type.
    Component* AddComponent(std::unique_ptr<Component> component, int executionOrder,
                            std::unique_ptr<Component> (*clone)(const Component&),
                            unsigned hooks = kHookAll);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        if constexpr (std::is_base_of_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `f(T&)` for each component GetComponentsInChildren would list, in the same order,
    // without building the list: for per-frame code, which must not allocate. `f` must not
    // add or remove components or children of the tree.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& f) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this subtree after a change of self or parent state,
    // collecting the objects that changed so lifecycle calls run after the whole walk.
    void RefreshActive(bool parentActive, std::vector<GameObject*>& woke,
                       std::vector<GameObject*>& slept);
    void ApplyActiveChange();
    void OnParentChanged();
    void MoveToScene(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (auto* found = t->gameObject()->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (auto* found = GetComponent<T>())
        return found;
    for (const Transform* child : transform_.children()) {
        if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_)
        return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (const Transform* child : transform_.children()) {
        for (T* c : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(c);
        }
    }
    return out;
}

template <class T, class F>
void GameObject::ForEachComponentInChildren(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            f(*t);
    }
    for (const Transform* child : transform_.children())
        child->gameObject()->ForEachComponentInChildren<T>(includeInactive, f);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace platform
