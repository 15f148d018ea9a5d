// Engine: copying template trees (Instantiate), and the copies the CopyPool hands out again
// (InstantiatePooled, Park, PrepareParked). A copy wakes once its whole tree exists.
#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/core/detail/clone_fixups.h"
#include "platform/core/detail/engine_impl.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {
// Copies parent before children and records each original object, transform and component with its
// copy in `copies`. The root's own active flag, its parent and its final name are left to the
// caller.
GameObject* CopyTree(const GameObject& original, Scene& scene,
                     std::unordered_map<const Object*, Object*>& copies) {
    GameObject* copy = scene.CreateGameObject(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    Transform* t = copy->transform();
    const Transform* src = original.transform();
    t->SetLocalPosition(src->localPosition());
    t->SetLocalRotation(src->localRotation());
    t->SetLocalScale(src->localScale());
    copies[&original] = copy;
    copies[src] = t;
    for (const auto& c : original.components()) {
        assert(c->cloneFunction() != nullptr && "component type cannot be copied");
        std::unique_ptr<Component> cc = c->cloneFunction()(*c);
        // Recorded before the move below, which leaves `cc` empty.
        copies[c.get()] = cc.get();
        // The clone function goes along with the order and hooks, so a copy can itself be copied.
        copy->AddComponent(std::move(cc), c->ExecutionOrder(), c->cloneFunction(), c->hooks());
    }
    for (const Transform* child : src->children()) {
        GameObject* childCopy = CopyTree(*child->gameObject(), scene, copies);
        childCopy->transform()->SetParent(t, false);
        // Takes the child's own flag, not its state in the hierarchy, so a child switched on under
        // a switched-off parent stays switched on in the copy.
        childCopy->SetActive(child->gameObject()->activeSelf());
    }
    return copy;
}
}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    // The copy joins its parent's scene, which need not be the active one.
    Scene& scene = parent != nullptr ? *parent->gameObject()->scene() : *impl_->active;
    BeginBuild();
    std::unordered_map<const Object*, Object*> copies;
    GameObject* copy;
    {
        detail::CloneFixups fixups;
        copy = CopyTree(original, scene, copies);
        // Runs only after the whole tree is copied, because a component may come before the
        // objects it refers to, and `copies` lacks those until then.
        fixups.Apply(copies);
    }
    copy->SetName(original.name() + "(Clone)");
    if (parent != nullptr)
        copy->transform()->SetParent(parent, false);
    // Set before EndBuild, since Wake passes over components whose object is inactive in the
    // hierarchy.
    copy->SetActive(original.activeSelf());
    EndBuild();
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position,
                                const Quat& rotation, Transform* parent) {
    // The outer build keeps the copy asleep until it is posed: the inner Instantiate takes the
    // depth from 1 to 2 and back to 1, and only the EndBuild below reaches 0 and wakes it.
    BeginBuild();
    GameObject* copy = Instantiate(original, parent);
    copy->transform()->SetPositionAndRotation(position, rotation);
    EndBuild();
    return copy;
}

GameObject* Engine::InstantiatePooled(const GameObject& original, const Vec3& position,
                                      const Quat& rotation) {
    if (GameObject* parked = TakeParked(original, position, rotation))
        return parked;
    BeginBuild();
    GameObject* copy = NewPooledCopy(original);
    copy->transform()->SetPositionAndRotation(position, rotation);
    EndBuild();
    return copy;
}

GameObject* Engine::NewPooledCopy(const GameObject& original) {
    BeginBuild();
    GameObject* copy = Instantiate(original, nullptr);
    impl_->pool.Add(*copy, original);
    EndBuild();
    return copy;
}

void Engine::PrepareParked(const GameObject& original, int count) {
    // Each copy wakes as a fresh one would (Awake, OnEnable: a particle system takes its
    // buffers) and is parked at once, before anything of it is simulated or drawn.
    for (int idle = impl_->pool.IdleCount(original); idle < count; ++idle) {
        // Parked directly, not through the destruction queue. With 2 idle copies and a count of 5,
        // the loop makes 3.
        ParkNow(*NewPooledCopy(original));
    }
}

GameObject* Engine::TakeParked(const GameObject& original, const Vec3& position,
                               const Quat& rotation) {
    GameObject* copy = impl_->pool.TakeIdle(original, *impl_->active);
    if (copy == nullptr)
        return nullptr;
    // A park still pending from the copy's last use would end this one early.
    std::erase_if(impl_->destroyQueue,
                  [copy](const Impl::PendingDestroy& d) { return d.park && d.target == copy; });
    Transform* t = copy->transform();
    t->SetPositionAndRotation(position, rotation);
    t->SetLocalScale(original.transform()->localScale());
    // Switched on last, so OnEnable sees the new pose and scale.
    copy->SetActive(true);
    return copy;
}

void Engine::Park(GameObject* copy, double delay) {
    if (copy == nullptr || !copy->IsAlive())
        return;
    if (!impl_->pool.Holds(*copy)) {
        Destroy(copy, delay);
        return;
    }
    // The slot lets EndOfFrame skip a copy destroyed in the meantime. A delay of 0 is due at the
    // end of this frame; a positive one starts counting down in the next.
    impl_->destroyQueue.push_back({copy, copy->Slot(), delay, frameCount_, true});
}

void Engine::ParkNow(GameObject& copy) {
    // When the pool declines to mark the copy idle, its active state stays untouched.
    if (impl_->pool.MarkIdle(copy))
        copy.SetActive(false);
}

}  // namespace platform
