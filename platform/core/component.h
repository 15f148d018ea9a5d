// Component: a behaviour on a scene object. The engine calls the lifecycle hooks at the points
// fixed in engine.h (Awake/OnEnable on activation, Start before the first Update, Update,
// LateUpdate, trigger contacts in the fixed step, OnDisable/OnDestroy); the base hooks are empty.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Collider2D;

// Which per-frame hooks a component type overrides, so the frame loop only walks the
// components that have work in a phase.
enum ComponentHooks : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookAll = kHookUpdate | kHookLateUpdate,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lower runs earlier; set from the type's kExecutionOrder or its registered order.
    int ExecutionOrder() const { return executionOrder_; }
    // How Instantiate copies this component (its type's copy constructor).
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
    CloneFunction cloneFunction() const { return clone_; }
    unsigned hooks() const { return hooks_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    bool CompareTag(const std::string& tag) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Timed routines owned by this component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls: run after `seconds` unless this component is destroyed or cancelled.
    template <class T>
    void Invoke(void (T::*member)(), double seconds) {
        InvokeKeyed(
            MemberKey(member), [this, member] { (static_cast<T*>(this)->*member)(); }, seconds);
    }
    template <class T>
    void CancelInvoke(void (T::*member)()) {
        CancelInvokeKeyed(MemberKey(member));
    }
    template <class T>
    bool IsInvoking(void (T::*member)()) const {
        return IsInvokingKeyed(MemberKey(member));
    }
    void CancelInvoke();
    // A delayed call of an arbitrary callable, cancelled with CancelInvoke().
    void InvokeCall(std::function<void()> call, double seconds);

protected:
    Component();
    // Copies are made only by Instantiate; the copy starts detached and not yet awoken.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Engine;

    template <class M>
    static std::uint64_t MemberKey(M member);
    void InvokeKeyed(std::uint64_t key, std::function<void()> call, double seconds);
    void CancelInvokeKeyed(std::uint64_t key);
    bool IsInvokingKeyed(std::uint64_t key) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingStart_ = false;
    int executionOrder_ = 0;
    unsigned hooks_ = kHookAll;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
};

template <class M>
std::uint64_t Component::MemberKey(M member) {
    static_assert(sizeof(M) <= 16);
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &member, sizeof(M));
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the member pointer's bytes
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Types that must run before (negative) or after (positive) the others declare
// `static constexpr int kExecutionOrder`; the game keeps its list in one header.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

// A type overrides a hook when &T::Hook names a member of a class below Component (an
// intermediate base counts, which errs on the side of calling).
template <class T>
constexpr unsigned HooksOf() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        hooks |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        hooks |= kHookLateUpdate;
    }
    return hooks;
}

}  // namespace platform
