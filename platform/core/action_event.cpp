// Authored calls of an ActionEvent: copied with their owner (each copy holds its own Refs, so
// an Instantiate re-points them) and run ahead of the code listeners when the event is raised.
#include "platform/core/action_event.h"

namespace platform {

namespace {

std::shared_ptr<std::vector<ActionEvent::AuthoredCall>> CopyCalls(
    const std::shared_ptr<std::vector<ActionEvent::AuthoredCall>>& calls) {
    // A fresh list, not a shared one: the Refs copied into it are the ones an Instantiate
    // records and re-points, and the original's must keep their targets.
    return calls ? std::make_shared<std::vector<ActionEvent::AuthoredCall>>(*calls) : nullptr;
}

}  // namespace

ActionEvent::ActionEvent(const ActionEvent& other) : calls_(CopyCalls(other.calls_)) {}

ActionEvent& ActionEvent::operator=(const ActionEvent& other) {
    if (this != &other)
        calls_ = CopyCalls(other.calls_);
    return *this;
}

void ActionEvent::SetAuthoredCalls(std::vector<AuthoredCall> calls) {
    calls_ =
        calls.empty() ? nullptr : std::make_shared<std::vector<AuthoredCall>>(std::move(calls));
}

const std::vector<ActionEvent::AuthoredCall>& ActionEvent::authoredCalls() const {
    static const std::vector<AuthoredCall> kNone;
    return calls_ ? *calls_ : kNone;
}

void ActionEvent::Invoke() const {
    if (calls_) {
        const std::shared_ptr<const std::vector<AuthoredCall>> snapshot = calls_;
        for (const AuthoredCall& call : *snapshot) {
            if (Component* target = call.target.Get())
                call.operation->run(*target);
        }
    }
    listeners_.Invoke();
}

}  // namespace platform
