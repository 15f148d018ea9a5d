// Both tween systems in steady state: with a few hundred tweens of every kind running (loops,
// paths, punches, sequences, ping-pongs, delayed calls, tweens completing and being recycled),
// advancing a frame allocates nothing. Counts through the engine tests' counting operator new,
// which only counts, then allocates as usual, so other tests are unaffected.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {

TEST(TweenAllocationTest, SteadyStateFramesAllocateNothing) {
    Engine engine;
    constexpr int kObjects = 100;
    std::vector<float> floats(kObjects, 0);
    int callbacks = 0, completions = 0, updates = 0;
    Transform* parent = engine.ActiveScene().CreateGameObject("parent")->transform();
    const std::vector<Vec3> swing = {{0, 0, 0}, {1, 0, 1}, {1, 0, -1}, {0, 0, -1.5f}, {0, 0, 0}};
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = engine.ActiveScene().CreateGameObject("o", i % 2 ? parent : nullptr);
        Transform* t = go->transform();
        Transform* flyer = engine.ActiveScene().CreateGameObject("f", parent)->transform();
        Transform* popper = engine.ActiveScene().CreateGameObject("p")->transform();
        const float x = static_cast<float>(i);
        Tweens::Move(t, {x, 1, 2}, 0.7f).SetLoops(kEndless, LoopType::Yoyo).OnUpdate([&] {
            ++updates;
        });
        Tweens::Rotate(t, Vec3(0, 170, 0), 0.9f).SetLoops(kEndless, LoopType::Yoyo);
        Tweens::LocalPath(flyer, swing, 0.8f, PathType::CatmullRom, 10)
            .SetLookAt(0.1f)
            .SetLoops(kEndless, LoopType::Restart);
        Tweens::Float(0, x, 0.5f, [&floats, i](float v) {
            floats[i] = v;
        }).SetLoops(kEndless, LoopType::Yoyo);
        Tweens::PunchScale(popper, Vec3(0.3f), 0.4f).OnComplete([&] { ++completions; });
        Tweens::NewSequence()
            .Append(Tweens::Scale(popper, 1.5f, 0.6f))
            .AppendInterval(0.2f)
            .AppendCallback([&] { ++callbacks; })
            .Append(Tweens::Scale(popper, 1.0f, 0.3f))
            .OnComplete([&] { ++completions; });
        IdTweens::Scale(t, Vec3(1.15f), 0.1f).SetLoopPingPong();
        IdTweens::Value(go, 0, 1, 0.3f).SetLoopPingPong(3).OnUpdate([&](float) { ++updates; });
        IdTweens::MoveY(popper, -3.5f, 0.4f).SetEase(Ease::InBack).OnComplete([&] {
            ++completions;
        });
        IdTweens::DelayedCall(go, 0.5f, [&] { ++callbacks; });
    }
    engine.RunFrames(3);  // every tween has started and read its start values

    // The counter sees allocations at all in this program (else zero below would prove nothing).
    const std::uint64_t probe = AllocationCount();
    auto probeBox = std::make_unique<int>(1);
    ASSERT_GT(AllocationCount(), probe);

    const std::uint64_t before = AllocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        engine.tweens().Advance(1.0 / 60);
        engine.idTweens().Advance(1.0 / 60);
    }
    const std::uint64_t allocated = AllocationCount() - before;

    EXPECT_EQ(allocated, 0u);
    // The window saw real work: completions recycled records, callbacks ran, values moved.
    EXPECT_EQ(completions, 3 * kObjects);
    EXPECT_EQ(callbacks, 2 * kObjects);
    EXPECT_GT(updates, 0);
    EXPECT_GT(floats[kObjects - 1], 0);
}

}  // namespace
}  // namespace platform
