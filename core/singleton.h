// Scene singleton bases. Awake registers the first live instance of T in T's static slot; a
// later duplicate destroys its whole object at the end of the frame (its own Awake still runs
// to its end). A destroyed instance reads as absent, so a new scene's manager takes over.
// Called in the creation step (Awake); leans on platform Ref liveness and Destroy.
#pragma once

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace singleton_detail {

// Claims `slot` for the T on `self`'s object when the slot holds no live instance. Returns
// false when another live instance holds it; the caller's object is then queued for
// destruction, unless the slot already holds the T of this very object.
template <class T>
bool ClaimSingletonSlot(platform::Ref<T>& slot, platform::Component& self) {
    T* mine = self.GetComponent<T>();
    if (slot.Get() == nullptr) {
        slot = mine;
        return true;
    }
    if (slot.Get() != mine)
        platform::Destroy(self.gameObject());
    return slot.Get() == mine;
}

}  // namespace singleton_detail

template <class T>
class NonPersistentSingleton : public platform::Component {
public:
    // The registered live instance, or null.
    static T* Instance() { return instance_.Get(); }

    // Derived components with their own Awake call this first (or Register() to learn whether
    // they are the one that stays).
    void Awake() override { Register(); }

protected:
    // Returns false when this object is a duplicate and has been queued for destruction.
    bool Register() { return singleton_detail::ClaimSingletonSlot(instance_, *this); }

private:
    static inline platform::Ref<T> instance_;
};

template <class T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override { Register(); }

    // Quitting takes the survivor down with the application, like every other object.
    void OnApplicationQuit() override { platform::Destroy(gameObject()); }

protected:
    // A duplicate is marked to survive scene loads like the original, but its destruction is
    // already queued, so it still goes at the end of this frame.
    bool Register() {
        const bool kept = singleton_detail::ClaimSingletonSlot(instance_, *this);
        platform::DontDestroyOnLoad(gameObject());
        return kept;
    }

private:
    static inline platform::Ref<T> instance_;
};
