// The game's one way to a scene singleton: a static slot per manager type, holding the live
// instance or null. A destroyed instance reads as absent, so a new scene's manager takes over
// without anyone clearing the slot. Managers claim their slot in the creation step (Awake);
// leans on platform Ref liveness and Destroy.
//
// Two component bases use it (NonPersistentSingleton, PersistentSingleton: a duplicate takes its
// whole object down); managers whose own rules differ (a duplicate removes only itself, or the
// newest manager simply takes the slot) claim through SingletonSlot directly and expose the
// slot under the name the game gives it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

// What a duplicate of a registered live manager destroys: its whole object, or only itself.
enum class SingletonDuplicate { DestroysObject, DestroysComponent };

template <class T>
class SingletonSlot {
public:
    // The registered live instance, or null.
    static T* Get() { return slot_.Get(); }

    // Claims the slot for `candidate` (a component on `self`'s object) when it holds no live
    // instance. Returns false when another live instance holds it; `self` (or its object) is
    // then queued for destruction at the end of the frame, so its own Awake still runs to its
    // end.
    static bool ClaimFirst(T* candidate, platform::Component& self, SingletonDuplicate duplicate) {
        T* live = slot_.Get();
        if (live == nullptr) {
            slot_ = candidate;
            return true;
        }
        if (live == candidate)
            return true;
        if (duplicate == SingletonDuplicate::DestroysObject)
            platform::Destroy(self.gameObject());
        else
            platform::Destroy(&self);
        return false;
    }

    // The newest manager takes the slot, whatever held it.
    static void ClaimLatest(T* candidate) { slot_ = candidate; }

private:
    static inline platform::Ref<T> slot_;
};

template <class T>
class NonPersistentSingleton : public platform::Component {
public:
    // The registered live instance, or null.
    static T* Instance() { return SingletonSlot<T>::Get(); }

    // Derived components with their own Awake call this first (or Register() to learn whether
    // they are the one that stays).
    void Awake() override { Register(); }

protected:
    // Returns false when this object is a duplicate and has been queued for destruction.
    bool Register() {
        return SingletonSlot<T>::ClaimFirst(GetComponent<T>(), *this,
                                            SingletonDuplicate::DestroysObject);
    }
};

template <class T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() { return SingletonSlot<T>::Get(); }

    void Awake() override { Register(); }

    // Quitting takes the survivor down with the application, like every other object.
    void OnApplicationQuit() override { platform::Destroy(gameObject()); }

protected:
    // A duplicate is marked to survive scene loads like the original, but its destruction is
    // already queued, so it still goes at the end of this frame.
    bool Register() {
        const bool kept = SingletonSlot<T>::ClaimFirst(GetComponent<T>(), *this,
                                                       SingletonDuplicate::DestroysObject);
        platform::DontDestroyOnLoad(gameObject());
        return kept;
    }
};
