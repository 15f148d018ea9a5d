// Cost of the tween phase: 5,000 concurrent tweens of mixed kinds and eases (moves, scales,
// rotations, virtual floats, Catmull-Rom paths with look-ahead, punches in the sequence system;
// values, scales and moves in the id-based system) advanced by one frame, against a baseline
// that evaluates 5,000 eased lerps into a flat array. Prints `ratio tweens <tweens/baseline>`.
#include <cmath>
#include <memory>
#include <vector>

#include "bench/ratio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Vec3;

// Three fifths of these run in the sequence system and two fifths in the id-based one; the
// baseline handles the same number, so the two times compare directly.
constexpr int kTweens = 5000;
constexpr double kFrame = 1.0 / 60;

// Cycles through the eases by index, which relies on the Ease values running from 0 to kEaseCount
// - 1 without gaps.
Ease EaseFor(int i) {
    return static_cast<Ease>(i % platform::kEaseCount);
}
// Seven cycle lengths from 0.4 to 1.0 seconds, so the tweens don't all turn round on the same
// frame. For i = 9, 9 % 7 is 2 and the length is 0.6.
float DurationFor(int i) {
    return 0.4f + 0.1f * static_cast<float>(i % 7);
}

// The update callbacks capture `this` and write into floats, so a built Scene must stay at its
// address and floats must keep its size while the engine lives.
struct Scene {
    std::unique_ptr<platform::Engine> engine;
    std::vector<float> floats = std::vector<float>(kTweens, 0);

    void Build() {
        engine = std::make_unique<platform::Engine>();
        platform::Scene& scene = engine->ActiveScene();
        const std::vector<Vec3> swing = {
            {0, 0, 0}, {1, 0, 1}, {1, 0, -1}, {0, 0, -1.5f}, {0, 0, 0}};
        platform::Transform* parent = scene.CreateGameObject("parent")->transform();
        for (int i = 0; i < kTweens; ++i) {
            platform::Transform* t = scene.CreateGameObject("t", parent)->transform();
            // A grid 50 wide; the integer division picks the row, so i = 123 starts at x 23, z 2.
            t->SetLocalPosition({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
            const float d = DurationFor(i);
            const Ease e = EaseFor(i);
            const float x = static_cast<float>(i);
            // Three fifths in the sequence system, two fifths in the id-based one.
            switch (i % 10) {
                // Each remainder covers 500 tweens, so the moves of cases 0 and 1 make up 1,000.
                // The endless loops keep the load constant however many iterations are timed.
                case 0:
                case 1:
                    platform::Tweens::LocalMove(t, {x, 2, 3}, d)
                        .SetEase(e)
                        .SetLoops(platform::kEndless, LoopType::Yoyo);
                    break;
                case 2:
                    platform::Tweens::Scale(t, 1.3f, d)
                        .SetEase(e)
                        .SetLoops(platform::kEndless, LoopType::Yoyo);
                    break;
                case 3:
                    platform::Tweens::Rotate(t, Vec3(0, 170, 0), d)
                        .SetEase(e)
                        .SetLoops(platform::kEndless, LoopType::Yoyo);
                    break;
                case 4:
                    // Each tween writes its own slot, so no two callbacks touch the same element.
                    platform::Tweens::Float(0, x, d, [this, i](float v) { floats[i] = v; })
                        .SetEase(e)
                        .SetLoops(platform::kEndless, LoopType::Yoyo);
                    break;
                case 5:
                    // Splits the 500 tweens of this case evenly: i = 5, 25, 45 follow the path, i
                    // = 15, 35, 55 punch.
                    if (i % 20 == 5) {
                        platform::Tweens::LocalPath(t, swing, d, platform::PathType::CatmullRom, 10)
                            .SetEase(e)
                            .SetLookAt(0.1f)
                            .SetLoops(platform::kEndless, LoopType::Restart);
                    } else {
                        platform::Tweens::PunchScale(t, Vec3(0.3f), d).SetLoops(platform::kEndless);
                    }
                    break;
                case 6:
                case 7:
                    platform::IdTweens::Value(t, 0, x, d)
                        .SetEase(e)
                        .SetLoopPingPong()
                        .OnUpdate([this, i](float v) { floats[i] = v; });
                    break;
                case 8:
                    platform::IdTweens::Scale(t, Vec3(1.15f), d).SetEase(e).SetLoopPingPong();
                    break;
                default:
                    platform::IdTweens::LocalMove(t, {x, -3.5f, 0}, d).SetEase(e).SetLoopPingPong();
                    break;
            }
        }
        engine->RunFrames(2);  // every tween started
    }
};

Scene g_scene;

void BM_TweensAdvanceFrame(benchmark::State& state) {
    platform::Engine& engine = *g_scene.engine;
    for (auto _ : state) {
        // Advances the two tween systems directly instead of running an engine frame, so the rest
        // of the frame stays out of the time. The scene carries on from where the previous
        // iteration left it.
        engine.tweens().Advance(kFrame);
        engine.idTweens().Advance(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweensAdvanceFrame);

// The floor: the same eases and cycle lengths as bare lerps of a Vec3 into a flat array.
void BM_EasedLerpBaseline(benchmark::State& state) {
    std::vector<Vec3> from(kTweens), to(kTweens), out(kTweens);
    std::vector<double> length(kTweens);
    std::vector<Ease> ease(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        from[i] = Vec3(static_cast<float>(i % 50), 0, static_cast<float>(i / 50));
        to[i] = Vec3(static_cast<float>(i), 2, 3);
        length[i] = DurationFor(i);
        ease[i] = EaseFor(i);
    }
    // Kept in double, so adding a sixtieth of a second over many iterations loses little
    // precision.
    double time = 0;
    for (auto _ : state) {
        time += kFrame;
        for (int i = 0; i < kTweens; ++i) {
            const double cycles = time / length[i];
            // The fraction of the current cycle, restarting at 0 each time: at time 1.0 with a
            // length of 0.4, cycles is 2.5 and u is 0.5.
            const float u = static_cast<float>(cycles - std::floor(cycles));
            const float e = platform::EvaluateEase(ease[i], u);
            out[i] = from[i] + (to[i] - from[i]) * e;
        }
        // Together with the clobber below, this makes the compiler treat the results as used;
        // otherwise it could drop the lerps.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EasedLerpBaseline);

}  // namespace

int main(int argc, char** argv) {
    // Must come before RunAll, because the tween benchmark dereferences g_scene.engine. Building
    // here also keeps the setup out of the timing.
    g_scene.Build();
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    ratios.Add("tweens", "BM_TweensAdvanceFrame", "BM_EasedLerpBaseline", bench::Goal::AtMost, 3);
    // Ends the engine while floats still exists. Left to the destruction of g_scene, floats would
    // go first, being declared after the engine whose tweens refer to it.
    g_scene.engine.reset();
    return ratios.Print();
}
