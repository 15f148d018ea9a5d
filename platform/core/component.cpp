// Component base: enabling, routines and delayed calls route to the engine, which owns their
// bookkeeping and runs them in the routine phase.
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

Component::Component() = default;
// Members left out of this list take their header defaults, so gameObject_ is null and awoken_,
// started_ and pendingStart_ are false, and Engine::Wake treats the copy as new. A field added to
// the class needs a decision here too.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      executionOrder_(other.executionOrder_),
      hooks_(other.hooks_),
      clone_(other.clone_) {}
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

// Setting the current value again returns early, so no hook repeats. enabled_ is written before
// the engine is told because Wake and Sleep read it to decide on OnEnable and on runsUpdate_. A
// detached component only stores the value.
void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    if (gameObject_ == nullptr || !Engine::HasCurrent())
        return;
    if (value) {
        Engine::Current().OnComponentEnabled(*this);
    } else {
        Engine::Current().OnComponentDisabled(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Engine::Current().StopRoutine(*this, id);
}
void Component::StopAllRoutines() {
    Engine::Current().StopRoutines(*this);
}

void Component::InvokeKeyed(std::uint64_t key, std::function<void()> call, double seconds) {
    Engine::Current().AddDelayedCall(*this, key, std::move(call), seconds);
}
// Key 0 serves callables that have no member pointer to hash. CancelInvoke() reaches them because
// it passes allKeys as true.
void Component::InvokeCall(std::function<void()> call, double seconds) {
    InvokeKeyed(0, std::move(call), seconds);
}
void Component::CancelInvokeKeyed(std::uint64_t key) {
    Engine::Current().CancelDelayedCalls(*this, key, false);
}
bool Component::IsInvokingKeyed(std::uint64_t key) const {
    return Engine::Current().HasDelayedCall(*this, key);
}
void Component::CancelInvoke() {
    Engine::Current().CancelDelayedCalls(*this, 0, true);
}

}  // namespace platform
