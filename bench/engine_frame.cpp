// One engine frame over 10,000 components with an empty Update, against a plain loop making
// 10,000 virtual calls, in the same run. Prints `ratio engine_frame <frame / plain loop>` with its
// goal.
#include <memory>
#include <vector>

#include "bench/ratio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

constexpr int kComponents = 10000;

class Empty : public platform::Component {
public:
    void Update() override {}
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainEmpty : PlainBase {
    void Update() override {}
};
struct PlainOther : PlainBase {
    void Update() override {}
};

// Built out of the compiler's sight so the calls stay virtual, as the engine's are.
__attribute__((noinline)) std::unique_ptr<PlainBase> MakePlain(int i) {
    if (i % 2 == 0)
        return std::make_unique<PlainEmpty>();
    return std::make_unique<PlainOther>();
}

void EngineFrame(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < kComponents; ++i) {
        engine.ActiveScene().CreateGameObject("c")->AddComponent<Empty>();
    }
    engine.RunFrame();  // Starts run once, outside the timing
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(EngineFrame);

void PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kComponents; ++i) objects.push_back(MakePlain(i));
    for (auto _ : state) {
        for (auto& o : objects) {
            PlainBase* p = o.get();
            benchmark::DoNotOptimize(p);
            p->Update();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    ratios.Add("engine_frame", "EngineFrame", "PlainVirtualLoop", bench::Goal::AtMost, 1.5);
    return ratios.Print();
}
