// Timed routines: C++20 coroutines owned by a component. Starting one runs its body at once up
// to its first wait; the engine resumes waiting routines in the routine phase of each frame.
// A routine stops when its owner's object is deactivated or destroyed, or by StopRoutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

enum class WaitKind { None, Seconds, NextFrame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0;       // for Seconds: how long
    double elapsed = 0;       // scaled frame time counted since the wait began
    std::uint64_t frame = 0;  // frame in which the wait began (that frame's time does not count)
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
std::uint64_t CurrentFrame();

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        state.frame = CurrentFrame();
        h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame whose accumulated (scaled) frame time reaches `seconds`.
inline detail::WaitAwaiter Wait(double seconds) {
    return {WaitState{WaitKind::Seconds, seconds, 0, 0, {}}};
}
// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() {
    return {WaitState{WaitKind::NextFrame, 0, 0, 0, {}}};
}
// Checks `predicate` in each later frame's routine phase and resumes once it holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitState{WaitKind::Until, 0, 0, 0, std::move(predicate)}};
}

// Identifies a started routine for StopRoutine; 0 means none.
using RoutineId = std::uint64_t;

}  // namespace platform
