// The game run. Order: check the flags that only make sense together, resolve the folders,
// make the engine and the back end, start the scene, loop, then quit notification, screenshot
// and report. Exit codes: 0 done, 1 a file could not be read or written, 2 bad usage or no
// display.
#include "app/game_run.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/allocation_count.h"
#include "app/autoplay.h"
#include "app/content_folder.h"
#include "app/game_session.h"
#include "app/run_report.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/desktop_loop.h"
#include "platform/sdl/sdl_backend.h"

namespace wingrun {
namespace {
using Clock = std::chrono::steady_clock;
// A bot run without --frames still ends: this many simulated minutes per level at most.
constexpr int kAutoplayMinutesPerLevel = 5;

int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "wingrun: %s\n", line.c_str());
    return code;
}

std::optional<std::string> UsageProblem(const RunOptions& o) {
    if (o.headless && !o.screenshotPath.empty()) {
        return "--screenshot needs the window; the headless back end draws nothing";
    }
    if (o.headless && !o.frames && !o.autoplay) {
        return "--headless needs --frames N or --autoplay to know when to stop";
    }
    return std::nullopt;
}

// Frame stats around one engine frame; `renderMs` is left out of the update time.
class FrameMeter {
public:
    void Begin() {
        allocations_ = AllocationCount();
        start_ = Clock::now();
    }
    FrameSample End(double renderMs, int drawCalls) const {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        return {ms - renderMs, drawCalls, AllocationCount() - allocations_};
    }

private:
    std::uint64_t allocations_ = 0;
    Clock::time_point start_;
};

// The back end dies before the engine (the window stores its state in the engine's
// preferences on the way out), and the engine must not see it once it is gone.
struct BackendSlot {
    platform::Engine& engine;
    std::unique_ptr<platform::Backend> backend;
    ~BackendSlot() {
        engine.SetBackend(nullptr);
        backend.reset();
    }
};

int FrameLimit(const RunOptions& o) {
    if (o.frames)
        return *o.frames;
    return o.autoplay ? o.levels.value_or(1) * kAutoplayMinutesPerLevel * 60 * 60 : 0;
}

void RunHeadless(GameSession& session, const RunOptions& o, Autoplay* bot, RunReport& report) {
    platform::Engine& engine = session.engine();
    const int limit = FrameLimit(o);
    FrameMeter meter;
    for (int frame = 0; frame < limit; ++frame) {
        if ((bot != nullptr && bot->Finished()) || engine.QuitRequested())
            break;
        if (bot != nullptr)
            bot->BeforeFrame();
        meter.Begin();
        engine.RunFrame();
        report.AddFrame(meter.End(0, 0));
    }
    engine.NotifyQuit();
}

bool RunWindow(GameSession& session, platform::SdlBackend& backend, const RunOptions& o,
               Autoplay* bot, RunReport& report) {
    platform::Engine& engine = session.engine();
    const int limit = FrameLimit(o);
    FrameMeter meter;
    platform::DesktopLoopHooks hooks;
    hooks.restart = [&session] { session.Restart(); };
    hooks.shouldStop = [&](int frame) {
        if ((limit > 0 && frame >= limit) || (bot != nullptr && bot->Finished()))
            return true;
        if (bot != nullptr)
            bot->BeforeFrame();
        meter.Begin();
        return false;
    };
    hooks.frameDone = [&](double) {
        report.AddFrame(meter.End(backend.lastRenderMs(), engine.lastDrawCalls()));
    };
    backend.UseScriptedInput(bot != nullptr);
    platform::RunDesktopLoop(engine, backend, hooks);
    if (o.screenshotPath.empty())
        return true;
    // The last frame has been shown; draw the final state once more and read it back.
    backend.CaptureNextFrame(o.screenshotPath);
    backend.Render(engine);
    return backend.TakeCaptureResult();
}

}  // namespace

int RunGame(const RunOptions& o) {
    if (auto problem = UsageProblem(o))
        return Fail(2, *problem);
    const auto dataDir = platform::Files::ResolveDataFolder(o.dataDir);
    if (!dataDir)
        return Fail(1, "the data folder could not be created (see above); use --data-dir");
    const std::string contentDir = o.contentDir.empty() ? DefaultContentFolder() : o.contentDir;

    GameSession session(o, *dataDir);
    platform::Engine& engine = session.engine();
    BackendSlot slot{engine, nullptr};
    platform::SdlBackend* window = nullptr;
    if (o.headless) {
        slot.backend = std::make_unique<platform::HeadlessBackend>(engine, o.size);
    } else {
        platform::SdlBackendOptions options;
        options.virtualSize = o.size;
        options.sizeGiven = o.sizeGiven;
        options.contentDir = contentDir;
        std::string error;
        auto sdl = platform::SdlBackend::Create(engine, options, error);
        if (!sdl)
            return Fail(2, error + "; run with --headless to play without a window");
        window = sdl.get();
        slot.backend = std::move(sdl);
    }
    std::string error;
    if (!session.Start(*slot.backend, contentDir, o.scene, error))
        return Fail(2, error);

    std::optional<Autoplay> bot;
    if (o.autoplay)
        bot.emplace(engine, o.levels.value_or(1));
    RunReport report;
    bool filesOk = true;
    if (window != nullptr) {
        filesOk = RunWindow(session, *window, o, bot ? &*bot : nullptr, report);
    } else {
        RunHeadless(session, o, bot ? &*bot : nullptr, report);
    }
    report.Finish(engine.unscaledTime(), window != nullptr);
    if (bot)
        bot->WriteTo(report);
    if (!o.reportPath.empty())
        filesOk = report.Write(o.reportPath) && filesOk;
    return filesOk ? 0 : 1;
}

}  // namespace wingrun
