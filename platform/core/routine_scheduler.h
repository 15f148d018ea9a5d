// RoutineScheduler: the components' timed routines and delayed calls, kept by owner. The engine
// starts and stops them for their owners, resumes the routines and runs the due calls once a
// frame (phase 5), and drops those of destroyed owners at the end of the frame. A routine's body
// runs at once up to its first wait; a wait begun in a frame does not count that frame's time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

class Component;

class RoutineScheduler {
public:
    // Waits are authored in float seconds (0.1f is a hair above 0.1) while frame time sums in
    // double; a margin far below one frame lets a 0.1 s wait end after exactly 6 frames of 1/60 s.
    static constexpr double kWaitEpsilon = 1e-5;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's body up to its first wait; its id while it waits, 0 when it ended
    // there (or stopped itself).
    RoutineId Start(Component& owner, Routine::Handle routine);
    // A routine stopping itself (or being stopped from a routine it started) ends at its next
    // suspension; any other ends now.
    void Stop(const Component& owner, RoutineId id);
    void StopAll(const Component& owner);
    // Resumes every waiting routine whose wait is over after `delta` more seconds of frame
    // `frame`. Routines started during the pass wait for the next one.
    void Resume(double delta, std::uint64_t frame);
    std::size_t WaitingCount() const;

    void AddDelayedCall(Component& owner, std::uint64_t key, std::function<void()> call,
                        double seconds, std::uint64_t frame);
    void CancelDelayedCalls(const Component& owner, std::uint64_t key, bool allKeys);
    bool HasDelayedCall(const Component& owner, std::uint64_t key) const;
    // Runs every call due after `delta` more seconds of frame `frame`; a call added in the same
    // frame waits for the next.
    void RunDelayedCalls(double delta, std::uint64_t frame);

    // Drops the routines and calls of owners no longer alive.
    void DropDeadOwners();

private:
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
    };
    struct DelayedCall {
        Component* owner;
        std::uint64_t key;
        double remaining;
        std::uint64_t frame;
        std::function<void()> call;
    };

    static bool WaitIsOver(WaitState& wait, double delta);
    void StopEntry(RoutineEntry& entry);

    std::vector<RoutineEntry> routines_;
    std::vector<DelayedCall> delayed_;
    RoutineId nextId_ = 0;
    RoutineId running_ = 0;
    bool runningStopped_ = false;
};

}  // namespace platform
