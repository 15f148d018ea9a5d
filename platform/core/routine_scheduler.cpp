// RoutineScheduler: starting, resuming and stopping routines; counting down delayed calls.
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"

namespace platform {

// Runs coroutines and delayed calls from two vectors whose entries are emptied first and erased
// later, so code called from a pass can add entries while the pass walks by index. A null handle
// or an empty call marks a dead entry, swept at the end of the matching pass or by DropDeadOwners.
// Start takes over the coroutine frame, which is destroyed once it ends, is stopped or loses its
// owner; the destructor frees the rest. Owners are raw pointers that DropDeadOwners reads, so it
// must run before their memory is freed.
RoutineScheduler::~RoutineScheduler() {
    for (RoutineEntry& r : routines_) {
        if (r.handle)
            r.handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine::Handle h) {
    if (!h)
        return 0;
    const RoutineId id = ++nextId_;
    routines_.push_back({h, &owner, id});
    // A routine started from inside another one's body: the outer one resumes as it was.
    const RoutineId outer = running_;
    const bool outerStopped = runningStopped_;
    running_ = id;
    runningStopped_ = false;
    h.resume();
    const bool stopped = runningStopped_;
    running_ = outer;
    runningStopped_ = outerStopped;
    if (!h.done() && !stopped)
        return id;
    // Looks the entry up by id because the body may have started other routines and reallocated
    // the vector. It is emptied, not erased, since a Resume pass further up the stack may be
    // indexing the same vector.
    for (RoutineEntry& r : routines_) {
        if (r.id == id)
            r.handle = nullptr;
    }
    h.destroy();
    return 0;
}

// Destroying a coroutine frame while its body executes is undefined, so the routine in running_ is
// only flagged; Start or Resume destroys it when resume() returns.
void RoutineScheduler::StopEntry(RoutineEntry& r) {
    if (r.id == running_) {
        runningStopped_ = true;  // destroyed once it suspends
    } else {
        r.handle.destroy();
        r.handle = nullptr;
    }
}

void RoutineScheduler::Stop(const Component& owner, RoutineId id) {
    for (RoutineEntry& r : routines_) {
        if (r.id == id && r.owner == &owner && r.handle)
            StopEntry(r);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (RoutineEntry& r : routines_) {
        if (r.owner == &owner && r.handle)
            StopEntry(r);
    }
}

bool RoutineScheduler::WaitIsOver(WaitState& w, double delta) {
    switch (w.kind) {
        case WaitKind::Seconds:
            w.elapsed += delta;
            return w.elapsed + kWaitEpsilon >= w.seconds;
        case WaitKind::Until:
            return !w.until || w.until();
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
    }
    return true;
}

// Inputs: the routines as they stand at the start of the pass (later ones wait), the frame's
// delta. Each resumed routine may start or stop others; a finished or stopped one is destroyed
// here and its entry erased after the pass.
void RoutineScheduler::Resume(double delta, std::uint64_t frame) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h)
            continue;
        WaitState& w = h.promise().wait;
        if (w.frame == frame)
            continue;  // began waiting this frame
        if (!WaitIsOver(w, delta) || !routines_[i].handle)
            continue;
        running_ = routines_[i].id;
        runningStopped_ = false;
        h.resume();
        running_ = 0;
        if (h.done() || runningStopped_) {
            h.destroy();
            routines_[i].handle = nullptr;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

std::size_t RoutineScheduler::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return r.handle; }));
}

// Duplicates are kept: the same owner and key added twice run twice. A delay of zero still waits
// for a later frame.
void RoutineScheduler::AddDelayedCall(Component& owner, std::uint64_t key,
                                      std::function<void()> call, double seconds,
                                      std::uint64_t frame) {
    delayed_.push_back({&owner, key, seconds, frame, std::move(call)});
}

void RoutineScheduler::CancelDelayedCalls(const Component& owner, std::uint64_t key, bool allKeys) {
    for (DelayedCall& d : delayed_) {
        if (d.owner == &owner && (allKeys || d.key == key))
            d.call = nullptr;
    }
}

bool RoutineScheduler::HasDelayedCall(const Component& owner, std::uint64_t key) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.owner == &owner && d.key == key && d.call;
    });
}

void RoutineScheduler::RunDelayedCalls(double delta, std::uint64_t frame) {
    const std::size_t count = delayed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!delayed_[i].call || delayed_[i].frame == frame)
            continue;
        delayed_[i].remaining -= delta;
        if (delayed_[i].remaining > kWaitEpsilon)
            continue;
        // Moved out before it runs, because the call may add another and reallocate the vector
        // under it; HasDelayedCall also reads false for it from here on.
        std::function<void()> call = std::move(delayed_[i].call);
        delayed_[i].call = nullptr;
        call();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.call; });
}

// Destroys frames without the running check StopEntry makes and erases entries, so it must not be
// called from inside a routine or a pass.
void RoutineScheduler::DropDeadOwners() {
    for (RoutineEntry& r : routines_) {
        if (r.handle && !r.owner->IsAlive()) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.owner->IsAlive(); });
}

}  // namespace platform
