// One frame of the game scene in a run (the first track, the runner, the squad taking off and
// flying), loaded from content/ and started by a scripted touch, and one frame of the squad's
// steady stream with 40 aircraft in the air, each against the engine's empty frame in the same
// run. The game is entered as the program enters it: the entry scene, whose loader loads the
// game scene of the saved level. Prints `ratio run_frame <game frame / empty frame>` and
// `ratio aircraft_frame <...>`, each with its goal.
#include <algorithm>
#include <memory>
#include <string>

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "app/register_types.h"
#include "bench/empty_frame.h"
#include "bench/ratio.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/fixtures/aircraft_scene.h"

namespace {

// The entry scene's loader has replaced it with the game scene within a few frames.
constexpr int kSettleFrames = 10;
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

    bool Load() {
        return registry_.Problems().empty() && library_->LoadGame() && !engine_.BuildList().empty();
    }

    // A fresh game scene entered through the entry scene, its first touch, then the warm-up.
    // False when the game scene never settles or lacks the runner or the squad.
    bool Start() {
        engine_.LoadSceneNow(engine_.BuildList().front());
        if (!Settle())
            return false;
        movement_ = MovementController::Instance();
        if (movement_ == nullptr || movement_->forwardMovementObject.Get() == nullptr)
            return false;
        squad_ = movement_->forwardMovementObject->gameObject()
                     ->GetComponent<PlayerAirCraftController>();
        if (squad_ == nullptr || PlanePool::Instance() == nullptr)
            return false;
        engine_.scriptedInput().pointer.Press(0, kScreenCentre);
        engine_.RunFrame();
        engine_.scriptedInput().pointer.Release(0, kScreenCentre);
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
    // Frames until the same run manager is there two frames in a row: on a first launch the game
    // stores its first offer record and loads the game scene once more.
    bool Settle() {
        long long last = -1;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            const GameManager* game = GameManager::Instance();
            const long long id = game != nullptr ? static_cast<long long>(game->InstanceId()) : -1;
            if (id != -1 && id == last)
                return true;
            last = id;
            engine_.RunFrame();
        }
        return false;
    }

    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
    MovementController* movement_ = nullptr;
    PlayerAirCraftController* squad_ = nullptr;
};

// The first error the game logged, or empty: a game scene that loads with errors (no level
// content chosen, say) still runs its frames, but they are not the game's.
std::string FirstError(const platform::LogCapture& log) {
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.level == platform::LogLevel::Error)
            return "the game logged an error: " + entry.text;
    }
    return {};
}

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

// The squad's steady stream at the highest fire rate: 40 aircraft taking off, flying with
// trails, diving and exploding back into the pool, the runner moving forward.
constexpr int kInAir = 40;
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
    // The highest fire rate (5 launches a second at 60 frames a second) and a range of 69
    // units keep 40 aircraft in the air.
    scene.player->fireRange = 55;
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
