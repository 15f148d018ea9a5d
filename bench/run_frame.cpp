// One frame of the game scene in a run (the first track, the runner, the squad taking off and
// flying), loaded from content/ and started by a scripted touch, against the engine's empty
// frame in the same run. Headless: no back end, so the frame is the game's own work.
// Prints `ratio run_frame <game frame / empty frame>`.
#include <algorithm>
#include <memory>
#include <string>

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "app/register_all_types.h"
#include "bench/empty_frame.h"
#include "bench/ratio.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "platform/content_loader.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/transform.h"

namespace {

constexpr const char* kGameScene = "Game";
constexpr platform::Vec2 kScreenCentre{270, 480};
// Past the first take-offs and dives, so aircraft are in the air when timing starts.
constexpr double kWarmUpSeconds = 3;
// Well short of the finish line (z = 170): the final stage and the level end are not a run.
constexpr float kRestartZ = 140;

class GameRun {
public:
    GameRun() {
        wingrun::RegisterAllTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine_);
    }

    bool Load() { return registry_.Problems().empty() && library_->LoadScene(kGameScene); }

    // A fresh game scene, its first touch, then the warm-up. False when the scene lacks the
    // runner or the squad.
    bool Start() {
        engine_.LoadSceneNow(kGameScene);
        engine_.RunFrame();
        movement_ = MovementController::Instance();
        if (movement_ == nullptr || movement_->forwardMovementObject.Get() == nullptr)
            return false;
        squad_ = movement_->forwardMovementObject->gameObject()
                     ->GetComponent<PlayerAirCraftController>();
        if (squad_ == nullptr || PlanePool::Instance() == nullptr)
            return false;
        engine_.scriptedInput().pointerPosition = kScreenCentre;
        engine_.scriptedInput().pointerDown = true;
        engine_.RunFrame();
        engine_.scriptedInput().pointerDown = false;
        engine_.RunSeconds(kWarmUpSeconds);
        return true;
    }

    bool NearTheEnd() const {
        const GameManager* game = GameManager::Instance();
        return game == nullptr || game->isGameFinished ||
               movement_->forwardMovementObject->position().z > kRestartZ;
    }

    // Aircraft handed out by the pool and no longer waiting in the queue.
    int InAir() const {
        return static_cast<int>(PlanePool::Instance()->objectsInUse.size()) -
               static_cast<int>(squad_->airCraftList.size());
    }
    int Launches() const { return squad_->LaunchCount(); }

    void RunFrame() { engine_.RunFrame(); }

private:
    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
    MovementController* movement_ = nullptr;
    PlayerAirCraftController* squad_ = nullptr;
};

void RunFrame(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    GameRun run;
    if (!run.Load() || !run.Start()) {
        state.SkipWithError("the game scene does not load from content/ or lacks the squad");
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
}
BENCHMARK(RunFrame);

BENCHMARK(bench::EmptyFrame)->Name("EmptyFrame");

}  // namespace

int main(int argc, char** argv) {
    auto& times = bench::RunAll(argc, argv);
    bench::PrintRatio("run_frame", times.Time("RunFrame"), times.Time("EmptyFrame"));
}
