// Frames of the game scene in a run drawn by the window's renderer, with the outline pass and
// without it in turn. The renderer is the desktop back end's (on this machine Mesa's software
// rasteriser, whose worker threads do the drawing), so a frame's cost is the process's CPU time
// with the frame finished (glFinish) before the next. Without a display the window opens on
// SDL's offscreen driver. Prints `ratio outline_cost <outlined frame / plain frame>`.
#include <epoxy/gl.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/game_scene_run.h"
#include "bench/ratio.h"
#include "platform/render/render_settings.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// The outlined frame's CPU time over the plain frame's, measured by OutlineCost.
double outlineCost = 0;

// Frames drawn before timing, so textures and meshes the level uses are uploaded.
constexpr int kDrawnWarmUpFrames = 20;

// No display named: the window opens offscreen (the CI's benchmark run has no X server).
void OffscreenWithoutDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0'))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// A run of the game scene drawn into a 540x960 window with `settings`.
class DrawnRun {
public:
    bool Open(const platform::RenderSettings& settings, std::string& error) {
        if (!run_.Load()) {
            error = "the game content does not load from content/";
            return false;
        }
        platform::SdlBackendOptions options;
        options.virtualSize = {540, 960};
        options.sizeGiven = true;
        options.contentDir = WINGRUN_SOURCE_CONTENT;
        window_ = platform::SdlBackend::Create(run_.engine(), options, error);
        if (!window_)
            return false;
        window_->UseScriptedInput(true);
        Use(settings);
        return Start(error);
    }
    void Use(const platform::RenderSettings& settings) { window_->SetRenderSettings(settings); }
    ~DrawnRun() { run_.engine().SetBackend(nullptr); }

    // A fresh run: the warm-up is simulated without drawing, then a few frames are drawn.
    bool Start(std::string& error) {
        run_.engine().SetBackend(nullptr);
        const bool started = run_.Start();
        run_.engine().SetBackend(window_.get());
        if (!started) {
            error = "the game scene does not start or lacks the squad";
            return false;
        }
        for (int i = 0; i < kDrawnWarmUpFrames; ++i) Frame();
        return true;
    }
    void Frame() {
        run_.RunFrame();
        glFinish();
    }
    bool NearTheEnd() const { return run_.NearTheEnd(); }
    int drawCalls() { return run_.engine().lastDrawCalls(); }

private:
    bench::GameRun run_;
    std::unique_ptr<platform::SdlBackend> window_;
};

// The process's CPU time so far, in milliseconds: the software rasteriser's worker threads
// count with the thread that asks them to draw.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Each iteration draws two frames of the same run, one with outlines and one without, in turn,
// so both kinds meet the same scene and the same load on the machine.
void OutlineCost(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    const platform::LogCapture log;
    platform::RenderSettings outlined, plain;
    plain.outline = false;
    DrawnRun run;
    std::string error;
    if (!run.Open(outlined, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double outlinedMs = 0, plainMs = 0, outlinedWallMs = 0, plainWallMs = 0;
    int restarts = 0;
    for (auto _ : state) {
        for (const platform::RenderSettings* settings : {&outlined, &plain}) {
            run.Use(*settings);
            const double start = ProcessCpuMs();
            const auto wallStart = std::chrono::steady_clock::now();
            run.Frame();
            const std::chrono::duration<double, std::milli> wall =
                std::chrono::steady_clock::now() - wallStart;
            (settings == &outlined ? outlinedMs : plainMs) += ProcessCpuMs() - start;
            (settings == &outlined ? outlinedWallMs : plainWallMs) += wall.count();
        }
        if (run.NearTheEnd()) {
            state.PauseTiming();
            const bool restarted = run.Start(error);
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError(error.c_str());
                break;
            }
            ++restarts;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["outlined_ms"] = outlinedMs / frames;
    state.counters["plain_ms"] = plainMs / frames;
    // Wall time, for comparison: on a busy machine it also counts time given to others.
    state.counters["outlined_wall_ms"] = outlinedWallMs / frames;
    state.counters["plain_wall_ms"] = plainWallMs / frames;
    state.counters["draw_calls"] = run.drawCalls();
    state.counters["restarts"] = restarts;
    if (const std::string logged = bench::FirstError(log); !logged.empty())
        state.SkipWithError(logged.c_str());
    else if (outlinedMs <= 0 || plainMs <= 0)
        state.SkipWithError("no frame was timed");
    outlineCost = plainMs > 0 ? outlinedMs / plainMs : 0;
}
BENCHMARK(OutlineCost)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    OffscreenWithoutDisplay();
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    ratios.AddValue("outline_cost", outlineCost, {"OutlineCost/process_time"}, bench::Goal::AtMost,
                    1.25);
    return ratios.Print();
}
