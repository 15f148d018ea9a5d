// Engine: the routine and delayed-call hooks of the components, checked against the owner's state
// and kept by the RoutineScheduler.
#include <string>

#include "platform/core/detail/engine_impl.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

// Gates the start of coroutines and relays stops and delayed calls to the scheduler, which holds
// the running state. StartRoutine first takes the handle out of its Routine, so from there each
// path must either destroy it or pass it to the scheduler. An id of 0 means that nothing was
// started.
RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return 0;
    if (!owner.IsAlive() || owner.gameObject_ == nullptr ||
        !owner.gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" +
                     (owner.gameObject_ ? owner.gameObject_->name() : std::string("?")) +
                     "' is inactive!");
        // No Routine holds the handle any more, so returning without this would leak the coroutine
        // frame.
        h.destroy();
        return 0;
    }
    return impl_->routines->Start(owner, h);
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    impl_->routines->Stop(owner, id);
}

void Engine::StopRoutines(const Component& owner) {
    impl_->routines->StopAll(owner);
}

void Engine::AddDelayedCall(Component& owner, std::uint64_t key, std::function<void()> call,
                            double seconds) {
    // Unlike StartRoutine, this checks neither the owner's life nor its active state.
    impl_->routines->AddDelayedCall(owner, key, std::move(call), seconds, frameCount_);
}

void Engine::CancelDelayedCalls(const Component& owner, std::uint64_t key, bool allKeys) {
    impl_->routines->CancelDelayedCalls(owner, key, allKeys);
}

bool Engine::HasDelayedCall(const Component& owner, std::uint64_t key) const {
    return impl_->routines->HasDelayedCall(owner, key);
}

}  // namespace platform
