// One frame of the game scene in a run (the first track, the runner, the squad taking off and
// flying), loaded from content/ and started by a scripted touch, and one frame of the squad's
// steady stream with 40 aircraft in the air, each against the engine's empty frame in the same
// run. The game is entered as the program enters it: the entry scene, whose loader loads the
// game scene of the saved level. Prints `ratio run_frame <game frame / empty frame>` and
// `ratio aircraft_frame <...>`, each with its goal.
#include <algorithm>
#include <memory>
#include <string>

#include "app/register_types.h"
#include "bench/empty_frame.h"
#include "bench/game_scene_run.h"
#include "bench/ratio.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/fixtures/aircraft_scene.h"

namespace {

using bench::FirstError;
using bench::GameRun;

void RunFrame(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    const platform::LogCapture log;
    GameRun run;
    if (!run.Load() || !run.Start()) {
        state.SkipWithError("the game scene does not load from content/ or lacks the squad");
        return;
    }
    if (const std::string error = FirstError(log); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    int lowest = run.InAir();
    int highest = lowest;
    int launches = 0;
    int restarts = 0;
    int launchesBefore = run.Launches();
    for (auto _ : state) {
        run.RunFrame();
        const int n = run.InAir();
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        if (run.NearTheEnd()) {
            // A new run of the same scene, outside the timing: every timed frame is mid-run.
            state.PauseTiming();
            launches += run.Launches() - launchesBefore;
            const bool restarted = run.Start();
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError("the game scene failed to restart");
                break;
            }
            launchesBefore = run.Launches();
            ++restarts;
        }
    }
    launches += run.Launches() - launchesBefore;
    state.counters["in_air_min"] = lowest;
    state.counters["in_air_max"] = highest;
    state.counters["launches"] = launches;
    state.counters["restarts"] = restarts;
    if (highest == 0)
        state.SkipWithError("no aircraft flew while the frames were timed");
    else if (const std::string error = FirstError(log); !error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(RunFrame);

// The squad's steady stream with the upgrades at their highest: 40 aircraft taking off, flying
// with trails, diving and exploding back into the pool, the runner moving forward.
constexpr int kInAir = 40;
constexpr float kStreamRate = 5.4f;
constexpr float kStreamRange = 69.25f;
constexpr float kRunnerSpeed = 8;

// Carries the runner forward as the movement does in a run.
class ForwardMover : public platform::Component {
public:
    void Update() override {
        transform()->Translate(platform::math::kForward *
                               (kRunnerSpeed * platform::Time::deltaTime()));
    }
};

int InAir(const aircraft_test::AircraftLevelScene& scene) {
    return static_cast<int>(scene.pool->objectsInUse.size()) -
           static_cast<int>(scene.squad->airCraftList.size());
}

void AircraftFrame(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    aircraft_test::AircraftLevelScene scene;
    platform::TypeRegistry registry;
    wingrun::RegisterAllTypes(registry);
    platform::ContentLibrary content(registry, WINGRUN_SOURCE_CONTENT, &scene.engine);
    if (!scene.BuildLevelFromContent(content, {.fireRateLevel = 20, .fireRangeLevel = 20})) {
        state.SkipWithError("the aircraft content does not load");
        return;
    }
    // Five launches a second (a wait of 12 frames at 60 frames a second) and a range of 69
    // units keep 40 aircraft in the air, whatever the upgrades' steps add to the run's values.
    scene.player->fireRate += kStreamRate - scene.player->FireRate();
    scene.player->fireRange += kStreamRange - scene.player->FireRange();
    scene.runner->AddComponent<ForwardMover>();
    scene.Touch();
    scene.engine.RunSeconds(12);  // past the first dives: the stream is steady
    int lowest = InAir(scene), highest = lowest;
    for (auto _ : state) {
        scene.engine.RunFrame();
        const int n = InAir(scene);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    state.counters["in_air_min"] = lowest;
    state.counters["in_air_max"] = highest;
    if (lowest < kInAir - 2 || highest > kInAir + 2) {
        state.SkipWithError(("the stream held " + std::to_string(lowest) + " to " +
                             std::to_string(highest) + " aircraft, not about 40")
                                .c_str());
    }
}
BENCHMARK(AircraftFrame);

BENCHMARK(bench::EmptyFrame)->Name("EmptyFrame");

}  // namespace

int main(int argc, char** argv) {
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    ratios.Add("run_frame", "RunFrame", "EmptyFrame", bench::Goal::AtMost, 200);
    ratios.Add("aircraft_frame", "AircraftFrame", "EmptyFrame", bench::Goal::AtMost, 400);
    return ratios.Print();
}
