// ActionEvent: an event content can wire up as well as code, such as a button's click. Code
// subscribes as to Event<>; a content file adds authored calls (an operation of a component in
// the same file) that run first, in authored order. Raised in any phase (a click in the input
// phase); never allocates when raised. Leans on Event<> and Ref.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {

// An operation a component type registers for authored calls ("RestartLevel"): no arguments,
// no result. One record per registration, shared by every call that names it.
struct ComponentOperation {
    std::string name;
    std::function<void(Component&)> run;  // the component is of the registering type
};

class ActionEvent {
public:
    using Handler = Event<>::Handler;

    // One authored call: the operation runs on `target` while the target lives.
    struct AuthoredCall {
        Ref<Component> target;
        std::shared_ptr<const ComponentOperation> operation;
    };

    ActionEvent() = default;
    // A copy takes the authored calls, not the code listeners: subscriptions belong to live
    // instances. Inside an Instantiate the copied calls' targets are re-pointed at the copy's
    // objects, like Ref fields.
    ActionEvent(const ActionEvent& other);
    ActionEvent& operator=(const ActionEvent& other);

    // Code listeners, with the meaning they have on Event<>.
    ListenerId Add(Handler handler) { return listeners_.Add(std::move(handler)); }
    template <class T>
    ListenerId Add(T* object, void (T::*member)()) {
        return listeners_.Add(object, member);
    }
    template <class T>
    void Remove(T* object, void (T::*member)()) {
        listeners_.Remove(object, member);
    }
    void Remove(ListenerId id) { listeners_.Remove(id); }
    void RemoveAll(const void* object) { listeners_.RemoveAll(object); }
    // Drops the code listeners; the authored calls stay, as content wrote them.
    void Clear() { listeners_.Clear(); }
    std::size_t Count() const { return listeners_.Count(); }

    // Written by the content loader when the owner is loaded.
    void SetAuthoredCalls(std::vector<AuthoredCall> calls);
    const std::vector<AuthoredCall>& authoredCalls() const;

    // The authored calls in order (skipping those whose target is destroyed), then the code
    // listeners; both on the lists as they stood when raised.
    void Invoke() const;

private:
    std::shared_ptr<std::vector<AuthoredCall>> calls_;
    Event<> listeners_;
};

}  // namespace platform
