// EventRegistry: an intrusive list of the live events, walked to drop a subscriber.
#include "platform/core/event_registry.h"

namespace platform {

namespace {

// Function-local, so events constructed during static initialisation find it built; it is
// destroyed after every event constructed after it.
EventBase*& Head() {
    static EventBase* head = nullptr;
    return head;
}

}  // namespace

EventBase::EventBase() : next_(Head()) {
    if (next_ != nullptr)
        next_->prev_ = this;
    Head() = this;
}

EventBase::~EventBase() {
    if (prev_ != nullptr)
        prev_->next_ = next_;
    else
        Head() = next_;
    if (next_ != nullptr)
        next_->prev_ = prev_;
}

void EventRegistry::Unsubscribe(const void* subscriber) {
    // A handler removed here may belong to an event destroyed later in the same walk only if
    // RemoveAll destroyed events, which it never does.
    for (EventBase* e = Head(); e != nullptr; e = e->next_) e->RemoveAll(subscriber);
}

void EventRegistry::Reset() {
    for (EventBase* e = Head(); e != nullptr; e = e->next_) e->Clear();
}

std::size_t EventRegistry::Count() {
    std::size_t n = 0;
    for (const EventBase* e = Head(); e != nullptr; e = e->next_) ++n;
    return n;
}

}  // namespace platform
