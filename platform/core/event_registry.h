// EventRegistry: the list of every live Event, static members of game types included, so that
// subscriptions never outlive their subscriber. The engine calls Unsubscribe for each component
// it destroys (end of frame, a scene replaced, the engine shut down); tests may Reset between
// cases. Main thread only; an event joins on construction and leaves on destruction.
#pragma once

#include <cstddef>

namespace platform {

class EventBase {
public:
    EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    // Removes every subscription made by `object` (the object of an (object, member) pair).
    virtual void RemoveAll(const void* object) = 0;
    virtual void Clear() = 0;

protected:
    virtual ~EventBase();

private:
    friend class EventRegistry;
    EventBase* prev_ = nullptr;
    EventBase* next_ = nullptr;
};

class EventRegistry {
public:
    // Drops `subscriber`'s subscriptions from every event. Allocates nothing when it had none.
    static void Unsubscribe(const void* subscriber);
    // Clears every event of every subscription: a test's clean slate. The game never calls it
    // (program-long subscribers like the run report would be lost).
    static void Reset();
    // How many events are live.
    static std::size_t Count();
};

}  // namespace platform
