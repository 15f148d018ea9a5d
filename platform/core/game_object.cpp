// GameObject: activation walks the subtree once to settle activeInHierarchy, then the engine
// runs OnEnable/OnDisable for the objects that changed, parents before children.
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_.gameObject_ = this;
    transform_.awoken_ = true;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    ApplyActiveChange();
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    if (p != nullptr && p->gameObject()->scene_ != scene_)
        MoveToScene(p->gameObject()->scene_);
    ApplyActiveChange();
}

void GameObject::MoveToScene(Scene* target) {
    if (scene_ == nullptr || target == nullptr || scene_ == target)
        return;
    target->Adopt(scene_->Release(this));
    for (Transform* c : transform_.children()) c->gameObject()->MoveToScene(target);
}

void GameObject::ApplyActiveChange() {
    const Transform* p = transform_.parent();
    const bool parentActive = p == nullptr || p->gameObject()->activeInHierarchy_;
    std::vector<GameObject*> woke, slept;
    RefreshActive(parentActive, woke, slept);
    if (!Engine::HasCurrent() || scene_ == nullptr || scene_->IsInert())
        return;
    Engine& engine = Engine::Current();
    for (GameObject* o : slept) engine.OnDeactivated(*o);
    for (GameObject* o : woke) engine.OnActivated(*o);
}

void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>& woke,
                               std::vector<GameObject*>& slept) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        (now ? woke : slept).push_back(this);
    }
    for (Transform* c : transform_.children()) c->gameObject()->RefreshActive(now, woke, slept);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, int executionOrder,
                                    std::unique_ptr<Component> (*clone)(const Component&),
                                    unsigned hooks) {
    Component* raw = component.get();
    raw->hooks_ = hooks;
    raw->executionOrder_ = executionOrder;
    raw->clone_ = clone;
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (Engine::HasCurrent() && scene_ != nullptr && !scene_->IsInert()) {
        Engine::Current().OnComponentAttached(c);
    }
}

}  // namespace platform
