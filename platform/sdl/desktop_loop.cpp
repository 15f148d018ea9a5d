// The desktop loop. Per iteration: events (quit, focus, restart) -> engine frame with the
// measured delta (the engine caps it) -> present -> the frame's timing to the hooks -> wait out
// the rest of the target frame period when the swap did not (vsync paces the loop where the
// display has it; the target rate caps it). A paused game keeps drawing at a low rate so the
// window stays live.
#include "platform/sdl/desktop_loop.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/engine.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kDefaultFrameRate = 60;
constexpr double kPausedPollSeconds = 0.1;
// A frame that ends this close to its deadline does not sleep: with vsync at the target rate
// the swap already waited, and sleeping on would miss the next refresh.
constexpr auto kSleepSlack = std::chrono::microseconds(2000);

int TargetRate(const Engine& engine) {
    return engine.targetFrameRate() > 0 ? engine.targetFrameRate() : kDefaultFrameRate;
}

void ApplyFocus(Engine& engine, const WindowEvents& events) {
    if (events.focusLost && !engine.paused()) {
        engine.SetPaused(true);
        engine.NotifyFocus(false);
        engine.NotifyPause(true);
    } else if (events.focusGained && engine.paused()) {
        engine.SetPaused(false);
        engine.NotifyFocus(true);
        engine.NotifyPause(false);
    }
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

int RunDesktopLoop(Engine& engine, SdlBackend& backend, const DesktopLoopHooks& hooks) {
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    std::optional<Clock::time_point> lastPresent;
    int frame = 0;
    for (;; ++frame) {
        const WindowEvents events = backend.PumpEvents();
        if (events.quit)
            break;
        ApplyFocus(engine, events);
        if (events.restartRequested && hooks.restart)
            hooks.restart();
        if (events.screenshotRequested && hooks.screenshot)
            hooks.screenshot();
        if (hooks.shouldStop && hooks.shouldStop(frame))
            break;
        if (engine.QuitRequested())
            break;

        const Clock::time_point start = Clock::now();
        const double dt = std::chrono::duration<double>(start - last).count();
        last = start;
        engine.RunFrame(dt);
        const Clock::time_point drawn = Clock::now();
        backend.Present();
        const Clock::time_point presented = Clock::now();
        if (hooks.frameDone) {
            FrameTiming timing;
            timing.workMs = Milliseconds(drawn - start);
            timing.presentMs = Milliseconds(presented - drawn);
            timing.periodMs = lastPresent ? Milliseconds(presented - *lastPresent) : 0.0;
            hooks.frameDone(timing);
        }
        lastPresent = presented;

        if (engine.paused()) {
            backend.WaitForEvent(kPausedPollSeconds);
            continue;
        }
        const int rate = TargetRate(engine);
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        deadline += period;
        const Clock::time_point now = Clock::now();
        if (deadline < now - period)
            deadline = now;  // a long stall: do not race to catch up
        if (deadline - now > kSleepSlack)
            std::this_thread::sleep_until(deadline);
    }
    engine.NotifyQuit();
    return frame;
}

}  // namespace platform
