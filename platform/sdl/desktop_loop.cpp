// The desktop loop. Per iteration: events (quit, focus, restart) -> engine frame with the
// measured delta (the engine caps it) -> present -> wait out the rest of the frame period when
// the swap did not. A paused game keeps drawing at a low rate so the window stays live.
#include "platform/sdl/desktop_loop.h"

#include <chrono>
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
}  // namespace

int RunDesktopLoop(Engine& engine, SdlBackend& backend, const DesktopLoopHooks& hooks) {
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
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
        const double frameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (hooks.frameDone)
            hooks.frameDone(frameMs - backend.lastRenderMs());
        backend.Present();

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
