// A whole level of the shipped game simulated headless with the steering bot at the wheel, from
// the entry scene through the end road and the result panel, and one frame of the busiest
// moment of the end road (the runner on the road, the squad firing at its targets), against the
// engine's empty frame in the same run, after a second of levels played untimed. Prints
// `ratio level_sim_speed <simulated seconds per wall second>` and `ratio end_road_frame
// <end-road frame / empty frame>`, then the mean time of each frame phase over a level played
// with the window's render preparation (its draw list built every frame, nothing drawn):
// `phase <name> <microseconds per frame>`.
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/autoplay.h"
#include "app/end_road_aims.h"
#include "app/register_types.h"
#include "bench/empty_frame.h"
#include "bench/ratio.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/render_list.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Level 1 is over (won or lost, its screens played) well within this.
constexpr int kLevelFrameLimit = 5 * 60 * kFramesPerSecond;

// The window's render preparation without a window: each frame's draw list is built (world
// batches, particles, labels, the interface laid out again) and nothing is drawn.
class DrawListBackend final : public platform::Backend {
public:
    explicit DrawListBackend(platform::Engine& engine) : engine_(engine) {}
    void PollInput(platform::RawInput& raw) override { engine_.scriptedInput().Poll(raw); }
    int Render(platform::Engine&) override {
        list_.Build(ScreenSize());
        return 0;
    }
    platform::Vec2 ScreenSize() const override { return engine_.config().screenSize; }

private:
    platform::Engine& engine_;
    platform::RenderList list_;
};

// The game as the program sets it up, on the shipped content, entered at its first scene.
class LevelRun {
public:
    LevelRun() {
        wingrun::RegisterAllTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine_);
    }

    bool Enter() {
        if (!registry_.Problems().empty() || !library_->LoadGame() || engine_.BuildList().empty())
            return false;
        engine_.LoadSceneNow(engine_.BuildList().front());
        bot_ = std::make_unique<wingrun::Autoplay>(engine_, 1);
        return true;
    }

    // One frame with the bot's steering before it; false once the level and its screens are done.
    bool Step() {
        if (bot_->Finished() || frames_ >= kLevelFrameLimit)
            return false;
        bot_->BeforeFrame();
        engine_.RunFrame();
        ++frames_;
        return true;
    }

    double SimulatedSeconds() const { return engine_.time(); }
    platform::Engine& engine() { return engine_; }
    bool Won() const { return !bot_->results().empty() && bot_->results().front().won; }

private:
    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
    std::unique_ptr<wingrun::Autoplay> bot_;
    int frames_ = 0;
};

// Simulated seconds of the last whole level, read by main for the speed ratio.
double g_levelSimulatedSeconds = 0;

// Levels are played untimed for this long before the measured ones: on one core, the first
// levels of a fresh process run about a tenth slower (the heap's first growth, cold caches),
// which a player meets once at start-up, not level after level.
constexpr auto kWarmUp = std::chrono::seconds(1);

void WarmUp() {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kWarmUp) {
        auto run = std::make_unique<LevelRun>();
        if (!run->Enter())
            return;
        while (run->Step()) {
        }
    }
}

// One iteration: a whole level played; content loading is outside the timing.
void WholeLevel(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    WarmUp();
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>();
        if (!run->Enter()) {
            state.SkipWithError("the game does not load from content/");
            return;
        }
        state.ResumeTiming();
        while (run->Step()) {
        }
        state.PauseTiming();
        g_levelSimulatedSeconds = run->SimulatedSeconds();
        state.counters["won"] = run->Won() ? 1 : 0;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = g_levelSimulatedSeconds;
}
BENCHMARK(WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Plays a fresh level up to the runner's entry on the end road. False when it never gets there.
bool PlayToTheEndRoad(std::unique_ptr<LevelRun>& run) {
    run.reset();  // one engine at a time: the current one is the process's
    run = std::make_unique<LevelRun>();
    if (!run->Enter())
        return false;
    while (!wingrun::EndRoadAims::RunnerOnTheEndRoad()) {
        if (!run->Step())
            return false;
    }
    return true;
}

// The frames of the end road while it is played; a new level, outside the timing, once the
// road is left behind, so every timed frame is on the road.
void EndRoadFrame(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    std::unique_ptr<LevelRun> run;
    if (!PlayToTheEndRoad(run)) {
        state.SkipWithError("the bot did not reach the end road of level 1");
        return;
    }
    int restarts = 0;
    for (auto _ : state) {
        if (!run->Step() || !wingrun::EndRoadAims::RunnerOnTheEndRoad()) {
            state.PauseTiming();
            const bool again = PlayToTheEndRoad(run);
            state.ResumeTiming();
            if (!again) {
                state.SkipWithError("the end road was not reached again");
                break;
            }
            ++restarts;
        }
    }
    state.counters["restarts"] = restarts;
}
BENCHMARK(EndRoadFrame)->Unit(benchmark::kNanosecond);

BENCHMARK(bench::EmptyFrame)->Name("EmptyFrame")->Unit(benchmark::kNanosecond);

// One level with the draw list built every frame and each phase timed; outside the benchmarks.
bool TimeThePhases(platform::FramePhaseTimes& times) {
    auto run = std::make_unique<LevelRun>();
    if (!run->Enter())
        return false;
    DrawListBackend backend(run->engine());
    run->engine().SetBackend(&backend);
    run->engine().SetPhaseTimes(&times);
    while (run->Step()) {
    }
    run->engine().SetPhaseTimes(nullptr);
    run->engine().SetBackend(nullptr);
    return true;
}

bool PrintPhases() {
    static constexpr const char* kNames[platform::kFramePhaseCount] = {
        "ui", "physics", "scripts", "routines", "tweens", "render_preparation", "end_of_frame"};
    platform::FramePhaseTimes times;
    if (!TimeThePhases(times) || times.frames == 0) {
        std::fprintf(stderr, "bench error: phase timing failed: the level did not load\n");
        return false;
    }
    double total = 0;
    for (int i = 0; i < platform::kFramePhaseCount; ++i) {
        const double us = times.seconds[i] * 1e6 / static_cast<double>(times.frames);
        total += us;
        std::printf("phase %s %.2f us/frame\n", kNames[i], us);
    }
    std::printf("phase all %.2f us/frame over %llu frames\n", total,
                static_cast<unsigned long long>(times.frames));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    const char* wholeLevel = "WholeLevel/iterations:5";
    const double wallMs = times.Time(wholeLevel);
    ratios.AddValue("level_sim_speed", wallMs > 0 ? g_levelSimulatedSeconds * 1000.0 / wallMs : 0,
                    {wholeLevel}, bench::Goal::AtLeast, 1000);
    ratios.Add("end_road_frame", "EndRoadFrame", "EmptyFrame", bench::Goal::AtMost, 200);
    const int status = ratios.Print();
    if (status != 0)
        return status;
    return PrintPhases() ? 0 : 1;
}
