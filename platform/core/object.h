// Base of everything the scene owns (objects and components) and the Ref<T> handle that reads
// as null once its target is destroyed. Every "is there a live X?" test goes through a Ref.
// Destruction clears the shared liveness slot at the end of the frame (engine.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
struct LiveSlot {
    bool alive = true;
};
// How many liveness slots have been cleared so far, process-wide. Code that keeps raw pointers
// beside their slots (the tween steps) re-reads the slots only once this has moved.
extern std::uint64_t endedObjects;
inline std::uint64_t EndedObjectCount() {
    return endedObjects;
}
inline void EndLife(LiveSlot& slot) {
    if (slot.alive) {
        slot.alive = false;
        ++endedObjects;
    }
}
// While an Instantiate copies a tree, Ref copies inside it are recorded so they can be pointed
// at the copy once every copied object exists.
class CloneFixups;
CloneFixups* ActiveCloneFixups();
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return slot_->alive; }
    std::uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<detail::LiveSlot>& Slot() const { return slot_; }

protected:
    Object();

private:
    friend class Engine;
    void MarkDestroyed() { detail::EndLife(*slot_); }
    std::shared_ptr<detail::LiveSlot> slot_;
    std::uint64_t id_;
};

namespace detail {
void RecordCloneFixup(void* refAddress, const Object* oldTarget,
                      void (*retarget)(void* refAddress, Object* newTarget));
void ForgetCloneFixup(void* refAddress);
}  // namespace detail

// A weak handle to an object or component (or an interface one of them implements).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const Ref& other) : ptr_(other.ptr_), slot_(other.slot_), object_(other.object_) {
        NoteCopy();
    }
    ~Ref() {
        if (object_ != nullptr && detail::ActiveCloneFixups() != nullptr) {
            detail::ForgetCloneFixup(this);
        }
    }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        slot_ = other.slot_;
        object_ = other.object_;
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* Get() const { return slot_ && slot_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    void Reset(T* target) {
        ptr_ = target;
        if constexpr (std::is_base_of_v<Object, T>) {
            object_ = target;
        } else {
            object_ = dynamic_cast<Object*>(target);
        }
        slot_ = object_ ? object_->Slot() : nullptr;
    }
    void NoteCopy() {
        if (object_ != nullptr && detail::ActiveCloneFixups() != nullptr) {
            detail::RecordCloneFixup(this, object_, [](void* self, Object* target) {
                auto* ref = static_cast<Ref*>(self);
                if constexpr (std::is_base_of_v<Object, T>) {
                    ref->Reset(static_cast<T*>(target));
                } else {
                    ref->Reset(dynamic_cast<T*>(target));
                }
            });
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<detail::LiveSlot> slot_;
    Object* object_ = nullptr;
};

}  // namespace platform
