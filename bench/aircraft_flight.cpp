// One frame of the squad's steady stream with 40 aircraft in the air (taking off, flying with
// trails, diving, exploding back into the pool), built from the authored content with the
// runner moving forward, against the engine's empty frame in the same run.
// Prints `ratio aircraft_frame <stream frame / empty frame>`.
#include <algorithm>
#include <string>

#include "aircraft/register_aircraft_types.h"
#include "bench/empty_frame.h"
#include "bench/ratio.h"
#include "economy/register_economy_model_types.h"
#include "platform/content_loader.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "tests/aircraft/aircraft_scene.h"

namespace {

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
    platform::RegisterPlatformTypes(registry);
    RegisterEconomyModelTypes(registry);
    RegisterAircraftTypes(registry);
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
    auto& times = bench::RunAll(argc, argv);
    bench::PrintRatio("aircraft_frame", times.Time("AircraftFrame"), times.Time("EmptyFrame"));
}
