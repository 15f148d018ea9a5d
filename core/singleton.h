// Scene singleton bases. Awake registers the first live instance of T in T's static slot; a
// later duplicate destroys its whole object at the end of the frame (its own Awake still runs
// to its end). A destroyed instance reads as absent, so a new scene's manager takes over.
#pragma once

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object.h"

template <class T>
class NonPersistentSingleton : public platform::Component {
public:
    // The registered live instance, or null.
    static T* Instance() { return instance_.Get(); }

    // Derived components with their own Awake call this first.
    void Awake() override { Register(); }

protected:
    // Returns false when this object is a duplicate and has been queued for destruction.
    bool Register() {
        T* self = GetComponent<T>();
        if (instance_.Get() == nullptr) {
            instance_ = self;
            return true;
        }
        if (instance_.Get() != self) platform::Destroy(gameObject());
        return false;
    }

private:
    static inline platform::Ref<T> instance_;
};

template <class T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        T* self = GetComponent<T>();
        if (instance_.Get() == nullptr) {
            instance_ = self;
        } else if (instance_.Get() != self) {
            platform::Destroy(gameObject());
        }
        platform::DontDestroyOnLoad(gameObject());
    }

    void OnApplicationQuit() override { platform::Destroy(gameObject()); }

private:
    static inline platform::Ref<T> instance_;
};
