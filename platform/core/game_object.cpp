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

namespace {
// The objects that changed state, kept for the whole program so activations in play (pooled
// aircraft, models switched by damage) allocate nothing. A callback may change other objects'
// state, nesting a change inside another: each change appends its own tail to the lists, walks
// that tail by index (appends may move the storage) and cuts the lists back to where it found
// them.
struct ActiveChangeLists {
    // Room for the largest trees the game switches (an aircraft with its six models and
    // trails, an end-road segment) from the first change on.
    static constexpr std::size_t kRoom = 512;
    ActiveChangeLists() {
        woke.reserve(kRoom);
        slept.reserve(kRoom);
    }
    std::vector<GameObject*> woke, slept;
};
ActiveChangeLists& Lists() {
    static ActiveChangeLists lists;
    return lists;
}
}  // namespace

void GameObject::ApplyActiveChange() {
    const Transform* p = transform_.parent();
    const bool parentActive = p == nullptr || p->gameObject()->activeInHierarchy_;
    ActiveChangeLists& lists = Lists();
    const std::size_t wokeFrom = lists.woke.size(), sleptFrom = lists.slept.size();
    RefreshActive(parentActive, lists.woke, lists.slept);
    const std::size_t wokeTo = lists.woke.size(), sleptTo = lists.slept.size();
    if (Engine::HasCurrent() && scene_ != nullptr && !scene_->IsInert()) {
        Engine& engine = Engine::Current();
        for (std::size_t i = sleptFrom; i < sleptTo; ++i) engine.OnDeactivated(*lists.slept[i]);
        for (std::size_t i = wokeFrom; i < wokeTo; ++i) engine.OnActivated(*lists.woke[i]);
    }
    lists.woke.resize(wokeFrom);
    lists.slept.resize(sleptFrom);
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
