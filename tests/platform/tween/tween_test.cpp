// The sequence tween system on single tweens: each transform and value kind, eases, delays,
// loops (restart, yoyo, endless), zero durations, kills with and without completing, callbacks
// that start or kill tweens, destroyed targets, and handles that read dead once a tween ends.
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tests/fixtures/expect_vec.h"

namespace platform {
namespace {

// Exercises single tweens by starting them on a fixture-owned engine, stepping counted frames and
// comparing values, callback counts and handle state. Two parameterised suites cover the transform
// kinds and the loop modes from tables; the other tests take one rule each. Frames are 1/60 s, so
// a 1 s tween is half done after 30. Many tests set a linear ease to keep the expected numbers
// simple, since the default ease would bend them.
constexpr float kTol = 1e-4f;

using test::ExpectVecNear;

class TweenTest : public ::testing::Test {
protected:
    Transform* Make(const Vec3& position = Vec3(0), Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject("tweened", parent);
        // The position is in world space even with a parent: (11, 0, 0) under a parent at (10, 0,
        // 0) gives local (1, 0, 0).
        go->transform()->SetPosition(position);
        return go->transform();
    }
    // 60 frames per second: n frames of 1/60 s.
    void Frames(int n) { engine.RunFrames(n); }

    // A fresh engine for each test starts with no tweens, which the tests on ActiveCount and
    // KillAll counts rely on.
    Engine engine;
};

TEST_F(TweenTest, MoveIsHalfwayAtHalfTimeAndExactlyThereAtTheEnd) {
    Transform* t = Make({1, 2, 3});
    int completions = 0;
    Tween tween =
        Tweens::Move(t, {4, 2, -3}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(15);
    // 15 of 30 frames: x is 1 + 3 * 0.5 = 2.5 and z is 3 - 6 * 0.5 = 0.
    ExpectVecNear(t->position(), {2.5f, 2, 0});
    EXPECT_TRUE(tween.IsActive());
    Frames(14);
    EXPECT_TRUE(tween.IsActive()) << "one frame early";
    Frames(1);
    EXPECT_EQ(t->position(), Vec3(4, 2, -3));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    // Extra frames prove that completion is reported once, not on each later frame.
    Frames(10);
    EXPECT_EQ(completions, 1);
}

// One row of the transform-kind table. `start` creates the tween without an ease, which the test
// adds, and `read` picks the quantity to compare, so world kinds read world values and local kinds
// local ones. Rotations are read through forward(): a turn of 45 degrees about y gives (0.707107,
// 0, 0.707107), which avoids comparing quaternions whose sign may differ.
struct KindCase {
    const char* name;
    Tween (*start)(Transform*);
    Vec3 (*read)(const Transform*);
    Vec3 half;
    Vec3 end;
};

// Each transform kind from the same start pose (a child at local (1, 0, 0) of a parent at
// (10, 0, 0), unrotated, unit scale), linear over 1 s.
const KindCase kKinds[] = {
    {"Move",
     [](Transform* t) {
         // Starts at world (11, 0, 0), so half way is (11.5, 2, 0).
         return Tweens::Move(t, {12, 4, 0}, 1);
     },
     [](const Transform* t) { return t->position(); },
     {11.5f, 2, 0},
     {12, 4, 0}},
    {"LocalMove",
     [](Transform* t) {
         // Starts at local (1, 0, 0), so half way is (2, 0, 1); the parent's offset of 10 must not
         // appear.
         return Tweens::LocalMove(t, {3, 0, 2}, 1);
     },
     [](const Transform* t) { return t->localPosition(); },
     {2, 0, 1},
     {3, 0, 2}},
    {"MoveY",
     [](Transform* t) { return Tweens::MoveY(t, -3.5f, 1); },
     [](const Transform* t) { return t->position(); },
     {11, -1.75f, 0},
     {11, -3.5f, 0}},
    {"LocalMoveZ",
     [](Transform* t) { return Tweens::LocalMoveZ(t, 8, 1); },
     [](const Transform* t) { return t->localPosition(); },
     {1, 0, 4},
     {1, 0, 8}},
    {"Scale",
     [](Transform* t) {
         // Grows x, shrinks y to zero and leaves z at 1, so the axes are seen to move
         // independently.
         return Tweens::Scale(t, {3, 0, 1}, 1);
     },
     [](const Transform* t) { return t->localScale(); },
     {2, 0.5f, 1},
     {3, 0, 1}},
    {"UniformScale",
     [](Transform* t) { return Tweens::Scale(t, 0.6f, 1); },
     [](const Transform* t) { return t->localScale(); },
     {0.8f, 0.8f, 0.8f},
     {0.6f, 0.6f, 0.6f}},
    {"RotateEuler",
     [](Transform* t) { return Tweens::Rotate(t, Vec3(0, 90, 0), 1); },
     [](const Transform* t) { return t->forward(); },
     {0.707107f, 0, 0.707107f},
     {1, 0, 0}},
    {"LocalRotateQuat",
     [](Transform* t) { return Tweens::LocalRotate(t, math::AngleAxis(-90, math::kRight), 1); },
     [](const Transform* t) { return t->forward(); },
     {0, 0.707107f, 0.707107f},
     {0, 1, 0}},
};

class TweenKind : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKind, ReachesHalfwayAndEnd) {
    // The parent's offset keeps world and local positions 10 apart, so a kind that mixed up the
    // two spaces would miss its expected values.
    Transform* parent = Make({10, 0, 0});
    Transform* t = Make({11, 0, 0}, parent);
    const KindCase& c = GetParam();
    Tween tween = c.start(t).SetEase(Ease::Linear);
    Frames(30);
    ExpectVecNear(c.read(t), c.half);
    Frames(30);
    ExpectVecNear(c.read(t), c.end);
    EXPECT_FALSE(tween.IsActive());
}

// The generator turns the row's name into the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenKind, ::testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    Transform* t = Make();
    t->SetEulerAngles({0, 350, 0});
    Tweens::Rotate(t, Vec3(0, 10, 0), 1).SetEase(Ease::Linear);
    Frames(30);
    // Through 0 degrees, not the long way round through 180.
    ExpectVecNear(t->forward(), {0, 0, 1});
    Frames(30);
    // DeltaAngle compares the angles modulo a full turn, so 10 and 370 degrees would count as
    // equal.
    EXPECT_NEAR(math::DeltaAngle(t->eulerAngles().y, 10), 0, 0.01f);
}

TEST_F(TweenTest, AWorldRotationUnderATurningParentStillTurnsInTheWorld) {
    Transform* parent = Make();
    // The child is created with no rotation of its own, so it starts at 20 degrees in the world,
    // the parent's turn.
    parent->SetEulerAngles({0, 20, 0});
    Transform* child = Make(Vec3(0), parent);
    Tween turn = Tweens::Rotate(child, Vec3(0, 90, 0), 1).SetEase(Ease::Linear);
    Frames(15);
    // Turned in mid-tween to separate the two spaces. The expected value is still 20 + 70 / 2 = 55
    // degrees about the world's y; interpolating the local rotation would let the parent's new
    // pitch and heading leak in.
    parent->SetEulerAngles({30, -40, 0});
    Frames(15);  // half way from 20 to 90 degrees about the world's y, whatever the parent did
    EXPECT_NEAR(math::Angle(child->rotation(), math::Euler({0, 55, 0})), 0, 0.01f);
    Frames(30);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_NEAR(math::Angle(child->rotation(), math::Euler({0, 90, 0})), 0, 0.01f);
}

TEST_F(TweenTest, TweensWithoutAnEaseUseTheDefaultEaseOfTheirCreation) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    float a = 0, b = 0;
    Tweens::Float(0, 1, 1, [&](float v) { a = v; });
    // Changed after the first tween is created but before any frame runs, so the first must have
    // fixed its ease at creation. At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives
    // 0.5 * 0.5 = 0.25.
    Tweens::SetDefaultEase(Ease::InQuad);
    Tweens::Float(0, 1, 1, [&](float v) { b = v; });
    Frames(30);
    EXPECT_NEAR(a, 0.75f, kTol);
    EXPECT_NEAR(b, 0.25f, kTol);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    Transform* t = Make();
    Tweens::Move(t, {0, 0, 10}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    ExpectVecNear(t->position(), {0, 0, 0});
    t->SetPosition({0, 0, 4});  // moved by someone else during the delay
    Frames(15);
    // The delay ends on frame 30, where the start is read as z 4. Half of the remaining 6 units
    // puts z at 7 on frame 45; a start read at creation would give 5.
    ExpectVecNear(t->position(), {0, 0, 4});
    Frames(15);
    ExpectVecNear(t->position(), {0, 0, 7});
    Frames(15);
    ExpectVecNear(t->position(), {0, 0, 10});
}

// One row of the loop table. `loops` counts all cycles, the first included, and `active` also
// decides the expected completions: none while running, one when ended.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // 60 per second, cycles of 1 s from 0 to 1
    float value;
    bool active;
};

// Frames divided by 60 give the cycle and the position in it. 75 frames are 1.25 cycles: a restart
// reads 0.25, while a yoyo on its way back reads 0.75. 615 frames are 10.25 cycles, and since ten
// are done the eleventh runs forward at 0.25; 675 frames fall in the twelfth, a way back, at 0.75.
const LoopCase kLoops[] = {
    {"RestartSecondCycleQuarter", 2, LoopType::Restart, 75, 0.25f, true},
    {"RestartEndsAtEnd", 2, LoopType::Restart, 120, 1, false},
    {"YoyoWayBack", 3, LoopType::Yoyo, 75, 0.75f, true},
    {"YoyoThirdCycleForward", 3, LoopType::Yoyo, 150, 0.5f, true},
    {"YoyoOddCountEndsAtEnd", 3, LoopType::Yoyo, 180, 1, false},
    {"YoyoEvenCountEndsAtStart", 2, LoopType::Yoyo, 120, 0, false},
    {"EndlessYoyoKeepsGoing", kEndless, LoopType::Yoyo, 615, 0.25f, true},
    {"EndlessYoyoOnAWayBack", kEndless, LoopType::Yoyo, 675, 0.75f, true},
    {"EndlessRestart", kEndless, LoopType::Restart, 675, 0.25f, true},
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndLifeAfterSomeFrames) {
    const LoopCase& c = GetParam();
    // Starts outside the 0 to 1 range, so a setter that never ran cannot pass for a valid value.
    float value = -1;
    int completions = 0;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++completions; });
    Frames(c.frames);
    EXPECT_NEAR(value, c.value, kTol);
    EXPECT_EQ(t.IsActive(), c.active);
    // Completion belongs to the whole tween: finishing a cycle with more to come does not count.
    EXPECT_EQ(completions, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops, ::testing::ValuesIn(kLoops),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    Transform* t = Make();
    int completions = 0;
    Tween move = Tweens::Move(t, {1, 2, 3}, 0).OnComplete([&] { ++completions; });
    float value = 0;
    // Four cycles of no length still have to be resolved by parity: forward, back, forward, back
    // ends at 0, not 5.
    Tween looped = Tweens::Float(0, 5, 0, [&](float v) { value = v; }).SetLoops(4, LoopType::Yoyo);
    // Creation writes nothing, even for a zero duration; the first frame does all the work.
    EXPECT_TRUE(move.IsActive());
    ExpectVecNear(t->position(), {0, 0, 0});
    Frames(1);
    EXPECT_EQ(t->position(), Vec3(1, 2, 3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(value, 0.0f) << "an even yoyo ends where it started";
    EXPECT_FALSE(looped.IsActive());
}

TEST_F(TweenTest, OnUpdateRunsOnEveryStepThatWritesTheValue) {
    int updates = 0;
    // 0.05 s is 3 frames and 0.1 s is 6, so the value is written on frames 3 to 9, seven times.
    // Frames spent in the delay, or after the end, add no updates.
    Tweens::Float(0, 1, 0.1f, [](float) {}).SetDelay(0.05f).OnUpdate([&] { ++updates; });
    Frames(3);
    EXPECT_EQ(updates, 1);  // the third frame ends the delay and writes the start value
    Frames(10);
    EXPECT_EQ(updates, 7);  // 0.05 + 0.1 s: the ninth frame writes the end value
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutItsCallback) {
    Transform* t = Make();
    bool completed = false;
    Tween tween =
        Tweens::Move(t, {0, 0, 6}, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(30);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // Runs past the tween's original end, where a kill that had not taken hold would have moved
    // the object to z 6 and fired the callback.
    Frames(60);
    ExpectVecNear(t->position(), {0, 0, 3});
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsTheCallback) {
    Transform* t = Make();
    int completions = 0;
    Tween tween = Tweens::Move(t, {0, 0, 6}, 1).SetDelay(3).OnComplete([&] { ++completions; });
    Frames(5);
    // Called 5 frames into a 3 s delay, so completing must also work on a tween that has not yet
    // moved its target.
    tween.Complete();
    EXPECT_EQ(t->position(), Vec3(0, 0, 6));
    EXPECT_EQ(completions, 1);
    tween.Complete();
    EXPECT_EQ(completions, 1) << "a dead handle does nothing";
}

TEST_F(TweenTest, CompletingAnEndlessYoyoStopsAtTheEndOfItsCurrentCycle) {
    float value = -1;
    Tween t =
        Tweens::Float(2, 4, 1, [&](float v) { value = v; }).SetLoops(kEndless, LoopType::Yoyo);
    // 90 frames are one and a half cycles. An endless tween has no last cycle to jump to, so
    // completion uses the end of the current one, and the way back from 4 ends at 2.
    Frames(90);  // on the way back
    t.Complete();
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, KillByTargetReachesTheTweensOfThatObjectOnly) {
    Transform* a = Make();
    Transform* b = Make();
    float owned = 0;
    Tween moveA = Tweens::Move(a, {1, 0, 0}, 1);
    Tween scaleA = Tweens::Scale(a, 2.0f, 1);
    // A float tween animates no object, so it needs SetTarget before a kill by target can find it.
    Tween floatA = Tweens::Float(0, 1, 1, [&](float v) { owned = v; }).SetTarget(a->gameObject());
    Tween moveB = Tweens::Move(b, {1, 0, 0}, 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    // The transform tweens were started on the Transform and are found through its game object, so
    // either one names the same target.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 3);
    // A handle converts to true only while its tween is alive, so this checks all three at once.
    EXPECT_FALSE(moveA || scaleA || floatA);
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    // The true argument completes instead of just stopping, which is why b stands at its end
    // position.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, KillAllEndsEverythingAndCanCompleteInCreationOrder) {
    std::vector<int> order;
    Tweens::Float(0, 1, 1, nullptr).OnComplete([&] { order.push_back(1); });
    Tweens::Float(0, 1, 2, nullptr).OnComplete([&] { order.push_back(2); });
    // The endless tween would never call its completion by itself; completing it through KillAll
    // does. The different durations show that the order comes from creation, not from the time
    // left.
    Tweens::Float(0, 1, 3, nullptr).SetLoops(kEndless).OnComplete([&] { order.push_back(3); });
    Frames(1);
    EXPECT_EQ(Tweens::KillAll(true), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

// Every tween writes first (transform tweens kind by kind, then the setters of value tweens);
// then what they call back runs in creation order, whatever their kind.
TEST_F(TweenTest, CallbacksOfOneStepRunInCreationOrderAfterEveryWrite) {
    Transform* t = Make();
    std::vector<std::string> journal;
    // The handle is passed by value, and callbacks set through the copy still reach the same
    // tween. `name` must be captured by copy because the string passed in is gone before a
    // callback runs.
    const auto track = [&journal](Tween tween, const std::string& name) {
        tween.OnUpdate([&journal, name] { journal.push_back(name + " update"); })
            .OnComplete([&journal, name] { journal.push_back(name + " done"); });
    };
    track(Tweens::Scale(t, 2, 0.1f), "scale");
    track(Tweens::Float(0, 1, 0.1f, [&](float) { journal.push_back("setter"); }), "float");
    track(Tweens::Move(t, {1, 0, 0}, 0.1f), "move");
    track(Tweens::LocalRotate(t, Vec3(0, 90, 0), 0.1f), "turn");
    Frames(5);
    // Drops the entries of the first five frames, leaving only those of the frame on which all
    // four end.
    journal.clear();
    Frames(1);  // the sixth frame ends all four
    // "setter" comes first although its tween was created second, since it is a write. The
    // callbacks then go tween by tween, each update directly before its own completion, rather
    // than all updates followed by all completions.
    EXPECT_EQ(journal, (std::vector<std::string>{"setter", "scale update", "scale done",
                                                 "float update", "float done", "move update",
                                                 "move done", "turn update", "turn done"}));
}

TEST_F(TweenTest, OfTwoTweensOfOneKindOnOneTargetTheLaterWins) {
    Transform* t = Make();
    Tweens::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween later = Tweens::LocalMove(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    // On frame 30 the earlier tween writes (5, 0, 0), half of its way, and the later one
    // overwrites it with (0, 0, 10).
    Frames(30);  // the later one writes its end on this frame, after the earlier one's write
    EXPECT_FALSE(later.IsActive());
    ExpectVecNear(t->localPosition(), {0, 0, 10}, kTol);
}

TEST_F(TweenTest, ACompletionCallbackMayKillItsOwnTweenAndStartANewOne) {
    Transform* t = Make();
    // Declared ahead because the callback captures both by reference and `first` is assigned only
    // after the callback has been built.
    Tween first, second;
    first = Tweens::Move(t, {1, 0, 0}, 0.1f).OnComplete([&] {
        first.Kill(true);  // already ended: nothing happens
        second = Tweens::Move(t, {1, 5, 0}, 0.1f).SetEase(Ease::Linear);
    });
    Frames(6);
    EXPECT_FALSE(first.IsActive());
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(t->position(), Vec3(1, 0, 0)) << "a tween made in a callback waits for the next step";
    // Three frames are half of the new tween: y is 2.5, and x stays at 1 because the start was
    // read from where the first move ended.
    Frames(3);
    ExpectVecNear(t->position(), {1, 2.5f, 0});
    Frames(3);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillATweenThatHasNotSteppedYetThisFrame) {
    float later = 0;
    Tween victim;
    // The killer is created before its victim, so the callback captures a handle that is filled in
    // on the next statement.
    Tweens::Float(0, 1, 0.1f, nullptr).OnComplete([&] { victim.Kill(); });
    victim = Tweens::Float(0, 1, 1, [&](float v) { later = v; });
    Frames(6);
    // Read after frame 6 has finished, so a write made earlier in that frame is already included;
    // only later writes would make the values differ.
    const float atKill = later;
    EXPECT_FALSE(victim.IsActive());
    Frames(6);
    EXPECT_EQ(later, atKill);
}

// A setter is game code that runs while its lane is walked: it may start so many tweens that
// the pool grows, and the walk goes on safely over the rest of the lane.
TEST_F(TweenTest, ASetterMayStartEnoughTweensToGrowThePool) {
    Transform* t = Make();
    // Sized before the tweens start, so the references used by the setters stay valid.
    std::vector<float> values(8, 0);
    bool started = false;
    const std::size_t capacity = engine.tweens().capacity();
    for (int i = 0; i < 8; ++i) {
        Tweens::Float(0, 1, 0.1f, [&, i](float v) {
            values[i] = v;
            // The first tween is the one that triggers, leaving seven behind it in the walk.
            // Linear over 6 frames, v is 0.167 on frame 1 and 0.333 on frame 2, so the condition
            // first holds on frame 2. `started` stops later frames from adding tweens again.
            if (i == 0 && v > 0.2f && !started) {  // a later step: in the lane walk
                started = true;
                // Three times the starting capacity cannot fit in the pool, so it must grow while
                // the setter is still running.
                for (std::size_t k = 0; k < 3 * capacity; ++k) Tweens::LocalMove(t, Vec3(1), 1);
            }
        }).SetEase(Ease::Linear);
    }
    Frames(2);
    EXPECT_GT(engine.tweens().capacity(), capacity);
    Frames(4);
    // A tween lost or skipped when the pool grew would leave its value short of 1.
    for (float v : values) EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, AnUpdateCallbackMayKillItsOwnTween) {
    int updates = 0;
    bool completed = false;
    Tween t;
    t = Tweens::Float(0, 1, 1, nullptr)
            .OnUpdate([&] {
                // Without the kill, ten frames would give ten updates. The null setter shows that
                // updates run even when there is no value to hand over.
                if (++updates == 3)
                    t.Kill();
            })
            .OnComplete([&] { completed = true; });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ACompletionCallbackMayCompleteEveryOtherTween) {
    std::vector<int> order;
    Tweens::Float(0, 1, 0.1f, nullptr).OnComplete([&] {
        order.push_back(1);
        // Runs from inside a completion. The calling tween has already ended, so 1 appears just
        // once, and the 5 s tween completes at once on frame 6.
        Tweens::KillAll(true);
    });
    Tweens::Float(0, 1, 5, nullptr).OnComplete([&] { order.push_back(2); });
    Frames(7);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    Transform* t = Make();
    bool completed = false, updated = false;
    Tween move = Tweens::Move(t, {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    Transform* owner = Make();
    Tween tied = Tweens::Float(0, 1, 1, nullptr).SetTarget(owner->gameObject()).OnUpdate([&] {
        updated = true;
    });
    Frames(10);
    Destroy(t->gameObject());
    Destroy(owner->gameObject());
    Frames(1);  // destruction takes effect at the end of this frame
    // The target is gone, but the tween finds out only on its next step, so the handle still reads
    // active.
    EXPECT_TRUE(move.IsActive());
    // Cleared because updates up to this point were legitimate; only one after the destruction
    // counts as a failure.
    updated = false;
    Frames(100);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updated);
}

TEST_F(TweenTest, PunchSpringsPastItsStartAndComesBackToRest) {
    Transform* t = Make();
    t->SetLocalScale(Vec3(2));
    Tween punch = Tweens::PunchScale(t, Vec3(1), 0.5f, 10, 1).SetEase(Ease::Linear);
    float highest = 2, lowest = 2;
    // Covers 29 of the punch's 30 frames, leaving the last to be checked for an exact return to 2.
    for (int i = 0; i < 29; ++i) {
        Frames(1);
        highest = std::max(highest, t->localScale().x);
        lowest = std::min(lowest, t->localScale().x);
    }
    EXPECT_GT(highest, 2.9f);  // the first swing reaches (almost) scale + punch
    EXPECT_LT(lowest, 1.5f);   // full elasticity swings back well past the start
    Frames(1);
    EXPECT_EQ(t->localScale(), Vec3(2));
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsBelowItsStart) {
    Transform* t = Make();
    Tweens::PunchScale(t, Vec3(0.5f), 0.4f, 10, 0);
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        // Checked on every frame, the last included, with a tiny allowance for rounding. With
        // elasticity 0 the swings stay on the punch's side of the start.
        EXPECT_GE(t->localScale().y, 1.0f - 1e-6f);
    }
    EXPECT_EQ(t->localScale(), Vec3(1));
}

// A plain value with no transform or game object behind it, reached only through the getters and
// setters given to the tween.
struct Swatch {
    Color color{1, 0, 0, 1};
    Vec2 offset{0, 0};
};

TEST_F(TweenTest, GetterSetterTweensReadTheirStartWhenTheyStart) {
    Swatch s;
    // The colour takes 120 frames, so at frame 60 red, blue and alpha are all at 0.5.
    Tweens::To([&] { return s.color; }, [&](const Color& c) { s.color = c; }, Color(0, 0, 1, 0),
               2.0f)
        .SetEase(Ease::Linear);
    // Waits 30 frames, then runs for 60. At frame 60 it is half way from (2, 2) to (4, -2), which
    // is (3, 0); starting from the original (0, 0) would give (2, -1).
    Tweens::To([&] { return s.offset; }, [&](const Vec2& v) { s.offset = v; }, Vec2(4, -2), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    s.offset = {2, 2};  // before the tween starts: it starts from here
    Frames(60);
    EXPECT_NEAR(s.color.r, 0.5f, kTol);
    EXPECT_NEAR(s.color.b, 0.5f, kTol);
    EXPECT_NEAR(s.color.a, 0.5f, kTol);
    EXPECT_NEAR(s.offset.x, 3, kTol);
    EXPECT_NEAR(s.offset.y, 0, kTol);
    Frames(60);
    EXPECT_EQ(s.color, Color(0, 0, 1, 0));
    EXPECT_EQ(s.offset, Vec2(4, -2));
}

TEST_F(TweenTest, ThePoolGrowsBeyondItsFirstChunk) {
    const std::size_t start = engine.tweens().capacity();
    // More than twice the starting capacity, so growing once by the starting size would not be
    // enough. Derived from the pool itself, the count holds whatever that size is.
    const int count = static_cast<int>(start) * 2 + 3;
    std::vector<float> values(count, 0);
    for (int i = 0; i < count; ++i) {
        Tweens::Float(0, 1, 0.1f, [&values, i](float v) { values[i] = v; });
    }
    EXPECT_GE(engine.tweens().capacity(), static_cast<std::size_t>(count));
    Frames(6);
    // Each setter writes its own index, so a tween dropped or mixed up during growth would show.
    for (float v : values) EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST(TweenHandleTest, AHandleOutlivingItsEngineReadsDead) {
    // Lives outside the inner block so that it survives the engine and its tweens.
    Tween kept;
    {
        Engine engine;
        kept = Tweens::Float(0, 1, 10, nullptr);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    // Calls on a dead handle can still be chained; nothing is configured, completed or called
    // back.
    kept.SetEase(Ease::InBack).Kill(true);  // harmless
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace platform
