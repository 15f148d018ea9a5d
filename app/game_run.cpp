// The game run. Order: check the flags that only make sense together, resolve the folders,
// make the engine and the back end, start the scene, loop (bot or replay before each frame,
// measures, the launch tally, the levels and the recording after it), then quit notification,
// screenshot, report and recording. Exit codes: 0 done, 1 a file could not be read or written
// (content with faults included), 2 bad usage, no data folder or no display.
#include "app/game_run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "aircraft/player_aircraft_controller.h"
#include "app/autoplay.h"
#include "app/autoplay_setup.h"
#include "app/content_folder.h"
#include "app/game_session.h"
#include "app/record_writer.h"
#include "app/replay_player.h"
#include "app/run_report.h"
#include "core/game_manager.h"
#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/desktop_loop.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/files.h"
#include "platform/services/screen_capture.h"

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
        return "--headless needs --frames N, --autoplay or --replay FILE to know when to stop";
    }
    return std::nullopt;
}

// A scene named on the command line must be a file of the content folder's scenes/; saying so
// before the loader tries keeps the fault to this one line. Empty when it is there.
std::string MissingScene(const std::string& contentDir, const std::string& scene) {
    const std::filesystem::path folder = std::filesystem::path(contentDir) / "scenes";
    std::error_code ec;
    if (scene.empty() || std::filesystem::is_regular_file(folder / (scene + ".json"), ec))
        return {};
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return "--scene: no scene '" + scene + "' in " + folder.string() +
           " (there are: " + (list.empty() ? "none" : list) + ")";
}

// Taken when the program's statics are set up, before main: the start-up time of the report
// counts from here, so content loading and window creation are in it.
const Clock::time_point g_programStart = Clock::now();

// Frame stats around one engine frame; `renderMs` is left out of the update time.
class FrameMeter {
public:
    void Begin() {
        allocations_ = platform::AllocationCount();
        start_ = Clock::now();
    }
    // `renderMs`: drawing and presenting; `periodMs`: present to present, 0 without a window.
    FrameSample End(double renderMs, int drawCalls, double periodMs = 0) const {
        const std::uint64_t allocations = platform::AllocationCount() - allocations_;
        const Clock::time_point end = Clock::now();
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        const double frameMs = ms(end - start_);
        return {frameMs - renderMs,       drawCalls, allocations, renderMs,
                ms(end - g_programStart), periodMs};
    }

private:
    std::uint64_t allocations_ = 0;
    Clock::time_point start_;
};

// The squad's launches over the whole run and the seconds the run was going. Each level scene
// has its own squad counting from zero, so a squad's count is banked when its scene's manager
// gives way to the next one.
class LaunchTally {
public:
    void AfterFrame(const platform::Engine& engine) {
        GameManager* game = GameManager::Instance();
        if (game != game_.Get()) {
            banked_ += current_;
            current_ = 0;
            game_ = game;
            squad_ = game != nullptr
                         ? game->gameObject()->scene()->FindObjectOfType<PlayerAirCraftController>()
                         : nullptr;
        }
        if (const PlayerAirCraftController* squad = squad_.Get())
            current_ = squad->LaunchCount();
        if (game != nullptr && game->isGameStarted)
            runningSeconds_ += engine.deltaTime();
    }

    // "launches", "launches_per_second" (over the seconds of running) and "running_seconds".
    void WriteTo(RunReport& report) const {
        const int launches = banked_ + current_;
        report.Set("launches", launches);
        report.Set("launches_per_second", runningSeconds_ > 0 ? launches / runningSeconds_ : 0.0);
        report.Set("running_seconds", runningSeconds_);
    }

private:
    platform::Ref<GameManager> game_;
    platform::Ref<PlayerAirCraftController> squad_;
    int banked_ = 0;   // launches of the squads of earlier level scenes
    int current_ = 0;  // launches of this scene's squad so far
    double runningSeconds_ = 0;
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

// Where the Esc key's n-th picture of this run goes: the screenshot service's folder, shared
// with the developer screenshot tool, named by the local time of the run's start so runs never
// overwrite each other.
std::string ScreenshotPath(const RunOptions& o, int n) {
    static const std::string stamp = [] {
        const std::time_t now = std::time(nullptr);
        char text[32];
        std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", std::localtime(&now));
        return std::string(text);
    }();
    const auto dataDir = platform::Files::ResolveDataFolder(o.dataDir);
    if (!dataDir)
        return {};
    const std::string folder = platform::ScreenCapture::Folder(*dataDir);
    if (folder.empty())
        return {};
    return folder + "/wingrun-" + stamp + "-" + std::to_string(n) + ".png";
}

// The window serves the screenshot service: the whole view through its next Render, camera
// pictures through an offscreen render of the active camera.
class WindowCapture final : public platform::CaptureOutput {
public:
    WindowCapture(platform::SdlBackend& backend, platform::Engine& engine)
        : backend_(backend), engine_(engine) {}
    void CaptureNextFrame(const std::string& path) override { backend_.CaptureNextFrame(path); }
    bool RenderCameraImage(int width, int height, std::vector<std::uint8_t>& rgba) override {
        return backend_.RenderCameraImage(engine_, width, height, rgba);
    }

private:
    platform::SdlBackend& backend_;
    platform::Engine& engine_;
};

// The frames a run may last; none for a window the player closes.
std::optional<int> FrameLimit(const RunOptions& o) {
    if (o.frames)
        return *o.frames;
    if (o.autoplay)
        return o.levels.value_or(1) * kAutoplayMinutesPerLevel * 60 * 60;
    return std::nullopt;
}

// What a frame loop feeds besides the engine.
struct RunRecord {
    Autoplay* bot;
    RunReport& report;
    LaunchTally& launches;
    RecordWriter* recorder;  // with --record
    ReplayPlayer* replay;    // with --replay, in place of a player
};

// A replay plays the recorded run's frames (or fewer, with --frames) on the recorded seed and
// screen, so that it meets the same game.
void UseRecording(const InputRecording& recording, RunOptions& o) {
    o.seed = recording.seed;
    o.size = recording.size;
    o.sizeGiven = true;
    o.frames = std::min(o.frames.value_or(recording.frames), recording.frames);
}

// The per-frame protocol of a run, one for both back ends: before a frame the stop checks and
// the bot's or the replay's input; after it the frame's measures, the launch tally, the levels
// and the recording. The back ends differ only in the time a frame runs for (the fixed step
// headless, the measured time in the window) and in presenting it.
class RunFrames {
public:
    RunFrames(GameSession& session, const RunOptions& o, const RunRecord& record)
        : session_(session), limit_(FrameLimit(o)), record_(record) {}

    // Before frame `frame` (from 0): false ends the run before it runs.
    bool Begin(int frame) {
        platform::Engine& engine = session_.engine();
        Autoplay* bot = record_.bot;
        if ((limit_ && frame >= *limit_) || (bot != nullptr && bot->Finished()) ||
            engine.QuitRequested())
            return false;
        if (bot != nullptr)
            bot->BeforeFrame();
        if (record_.replay != nullptr)
            record_.replay->BeforeFrame(frame, engine.scriptedInput());
        meter_.Begin();
        return true;
    }

    // The bot or a replay gives the input, in place of a player.
    bool Scripted() const { return record_.bot != nullptr || record_.replay != nullptr; }

    // The time a frame on the fixed step runs for: a replay's recorded time, else the engine's.
    double FixedDelta() const {
        return record_.replay != nullptr ? record_.replay->delta()
                                         : session_.engine().config().fixedFrameDelta;
    }

    // After the frame: `renderMs` drew and presented it, `periodMs` from the last present (both 0
    // without a window).
    void End(double renderMs, int drawCalls, double periodMs) {
        platform::Engine& engine = session_.engine();
        record_.report.AddFrame(meter_.End(renderMs, drawCalls, periodMs));
        record_.launches.AfterFrame(engine);
        session_.levels().AfterFrame();
        if (record_.recorder != nullptr)
            record_.recorder->AfterFrame(engine);
    }

private:
    GameSession& session_;
    const std::optional<int> limit_;
    RunRecord record_;
    FrameMeter meter_;
};

void RunHeadless(platform::Engine& engine, RunFrames& frames) {
    for (int frame = 0; frames.Begin(frame); ++frame) {
        engine.RunFrame(frames.FixedDelta());
        frames.End(0, 0, 0);
    }
    engine.NotifyQuit();
}

bool RunWindow(GameSession& session, platform::SdlBackend& backend, const RunOptions& o,
               RunFrames& frames) {
    platform::Engine& engine = session.engine();
    platform::DesktopLoopHooks hooks;
    hooks.restart = [&session] { session.Restart(); };
    WindowCapture capture(backend, engine);
    const platform::ScreenCapture screenshots(&capture);
    hooks.screenshot = [&o, shots = 0]() mutable {
        const std::string path = ScreenshotPath(o, ++shots);
        if (!path.empty() && platform::ScreenCapture::RequestNextFrame(path))
            platform::Log::Message("Screenshot: " + path);
    };
    hooks.shouldStop = [&frames](int frame) { return !frames.Begin(frame); };
    // Called after the present: the frame's time and the start-up time include showing it.
    hooks.frameDone = [&](const platform::FrameTiming& timing) {
        frames.End(backend.lastRenderMs() + timing.presentMs, engine.lastDrawCalls(),
                   timing.periodMs);
    };
    backend.UseScriptedInput(frames.Scripted());
    platform::RunDesktopLoop(engine, backend, hooks);
    if (o.screenshotPath.empty())
        return true;
    // The last frame has been shown; draw the final state once more and read it back.
    backend.CaptureNextFrame(o.screenshotPath);
    backend.Render(engine);
    return backend.TakeCaptureResult();
}

}  // namespace

int RunGame(const RunOptions& given) {
    RunOptions o = given;
    std::optional<InputRecording> recording;
    if (!o.replayPath.empty()) {
        std::string fault;
        recording = ReadRecordingFile(o.replayPath, fault);
        if (!recording)
            return Fail(2, fault);
        UseRecording(*recording, o);
    }
    if (auto problem = UsageProblem(o))
        return Fail(2, *problem);
    std::optional<std::string> dataDir;
    std::string dataFault;
    {
        platform::LogCapture why;
        dataDir = platform::Files::ResolveDataFolder(o.dataDir);
        dataFault = why.Entries().empty() ? "it cannot be made" : why.Entries().back().text;
    }
    if (!dataDir)
        return Fail(2, "no data folder: " + dataFault + "; choose another with --data-dir");
    const std::string contentDir = o.contentDir.empty() ? DefaultContentFolder() : o.contentDir;
    if (const std::string missing = MissingScene(contentDir, o.scene); !missing.empty())
        return Fail(2, missing);

    GameSession session(o, *dataDir);
    platform::Engine& engine = session.engine();
    AutoplaySetup setup;
    if (std::string fault; o.autoplay && !MakeAutoplaySetup(o, contentDir, setup, fault))
        return Fail(1, fault);
    if (o.startLevel)
        WriteStartLevel(*o.startLevel);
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
        bot.emplace(engine, o.levels.value_or(1), o.autoplayPlayer, o.offers, std::move(setup));
    RecordWriter recorder;
    if (!o.recordPath.empty() && !recorder.Open(o.recordPath, o.seed, o.size, engine, error))
        return Fail(1, error);
    std::optional<ReplayPlayer> replay;
    if (recording)
        replay.emplace(std::move(*recording), engine);
    RunReport report;
    LaunchTally launches;
    const RunRecord record{bot ? &*bot : nullptr, report, launches,
                           o.recordPath.empty() ? nullptr : &recorder, replay ? &*replay : nullptr};
    RunFrames frames(session, o, record);
    bool filesOk = true;
    if (window != nullptr) {
        filesOk = RunWindow(session, *window, o, frames);
    } else {
        RunHeadless(engine, frames);
    }
    if (bot && !bot->fault().empty())
        return Fail(2, bot->fault());
    report.Finish(engine.unscaledTime(), window != nullptr);
    launches.WriteTo(report);
    session.levels().WriteTo(report);
    if (bot)
        bot->WriteTo(report);
    if (!o.reportPath.empty())
        filesOk = report.Write(o.reportPath) && filesOk;
    if (!o.recordPath.empty())
        filesOk = recorder.Finish() && filesOk;
    // Content faults were said at start; a run that met them is no success.
    return filesOk && session.contentFaults() == 0 ? 0 : 1;
}

}  // namespace wingrun
