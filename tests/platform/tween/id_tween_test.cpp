// The id-based tween system: value, move, scale and colour tweens, ping-pong loops (counted and
// endless), delayed calls, cancel by id and by object, pause and resume, is-tweening (paused
// tweens count, destroyed objects do not), callbacks that start or cancel tweens, and a pool
// that grows past its initial capacity.
#include "platform/tween/id_tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tests/fixtures/expect_vec.h"

namespace platform {
namespace {

// Drives tweens through the static IdTweens functions, which work on the running engine's own
// system, and checks what the objects, callbacks and ids show after a known number of frames. A
// frame is a sixtieth of a second, so a 0.1 s tween takes 6 frames and a 1 s tween is halfway
// after 30. The last tests build an IdTweenSystem directly and step it with Advance, to control
// its capacity and to hold two systems side by side. End values are mostly compared exactly,
// values on the way within kTol.
constexpr float kTol = 1e-4f;

using test::ExpectVecNear;

// Each test gets a new fixture and so a new engine: frame counts start from zero and no tween
// carries over from another test.
class IdTweenTest : public ::testing::Test {
protected:
    GameObject* Make(const Vec3& position = Vec3(0)) {
        GameObject* go = engine.ActiveScene().CreateGameObject("id");
        go->transform()->SetPosition(position);
        return go;
    }
    Engine engine;
};

TEST_F(IdTweenTest, ValueTweenFeedsItsUpdateCallbackLinearlyByDefault) {
    GameObject* go = Make();
    std::vector<float> seen;
    int completions = 0;
    IdTweens::Value(go, 2, 4, 0.1f).OnUpdate([&](float v) { seen.push_back(v); }).OnComplete([&] {
        ++completions;
    });
    // Four frames more than the 0.1 s needs, to show that updates and the completion stop at the
    // end. The third of six updates is halfway from 2 to 4, hence 3.
    engine.RunFrames(10);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NEAR(seen[2], 3, kTol);
    EXPECT_EQ(seen.back(), 4);
    EXPECT_EQ(completions, 1);
}

TEST_F(IdTweenTest, VectorAndColourValueTweens) {
    Vec3 v{0};
    Color c{0, 0, 0, 0};
    // A null owner is allowed: the tween then belongs to no object and only feeds its callback.
    IdTweens::Value(nullptr, Vec3(0), Vec3(2, 4, 6), 1).OnUpdate([&](const Vec3& x) { v = x; });
    IdTweens::Value(nullptr, Color(1, 0, 0, 0), Color(0, 1, 0, 1), 1).OnUpdate([&](const Color& x) {
        c = x;
    });
    engine.RunFrames(30);
    ExpectVecNear(v, {1, 2, 3});
    EXPECT_NEAR(c.r, 0.5f, kTol);
    EXPECT_NEAR(c.a, 0.5f, kTol);
    engine.RunFrames(30);
    EXPECT_EQ(c, Color(0, 1, 0, 1));
}

TEST_F(IdTweenTest, LocalMoveWorksInTheParentsSpace) {
    GameObject* parent = Make({10, 0, 0});
    GameObject* child = engine.ActiveScene().CreateGameObject("child", parent->transform());
    IdTweens::LocalMove(child->transform(), {0, 0, 4}, 0.5f);
    // Half of the 30 frames: local z is 2, and the parent's x of 10 is added in the world
    // position.
    engine.RunFrames(15);
    ExpectVecNear(child->transform()->position(), {10, 0, 2});
    engine.RunFrames(15);
    EXPECT_EQ(child->transform()->localPosition(), Vec3(0, 0, 4));
}

TEST_F(IdTweenTest, MoveAxisAndScaleTweensReadTheirStartAfterTheDelay) {
    GameObject* door = Make({2, 1, 5});
    IdTweens::MoveY(door->transform(), -3.5f, 0.4f).SetEase(Ease::InBack);
    IdTweens::Scale(door->transform(), Vec3(2), 0.5f).SetDelay(0.5f);
    engine.RunFrames(15);
    // Changed while the scale tween is still waiting. Its delay ends at frame 30, where it takes 4
    // as its start, so 15 frames later it is halfway from 4 to 2, at 3. A start read at creation
    // would give 1.5 instead.
    door->transform()->SetLocalScale(Vec3(4));
    engine.RunFrames(15);
    EXPECT_EQ(door->transform()->position(), Vec3(2, -3.5f, 5));
    ExpectVecNear(door->transform()->localScale(), Vec3(4));
    engine.RunFrames(15);
    ExpectVecNear(door->transform()->localScale(), Vec3(3));
}

// A count is a number of round trips, out and back; -1 repeats without end and 0 plays the outward
// leg alone.
struct PingPongCase {
    const char* name;
    int count;
    int frames;  // legs of 0.1 s from scale 1 to 1.15
    float scale;
    bool tweening;
};

// Each leg is 6 frames. The endless case runs 609: 600 frames are 50 full round trips, 6 more go
// out to 1.15 and the last 3 come halfway back, to 1.075. With a count of 0 the tween is over at
// frame 6 and the scale stays at 1.15.
const PingPongCase kPingPong[] = {
    {"OnceOutAtTheTurn", 1, 6, 1.15f, true},    {"OnceBackHalfway", 1, 9, 1.075f, true},
    {"OnceEndsAtTheStart", 1, 12, 1.0f, false}, {"TwiceSecondOut", 2, 18, 1.15f, true},
    {"TwiceEnds", 2, 24, 1.0f, false},          {"EndlessKeepsGoing", -1, 609, 1.075f, true},
    {"ZeroPlaysOnce", 0, 6, 1.15f, false},
};

// IdTweenTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class IdTweenPingPong : public IdTweenTest, public ::testing::WithParamInterface<PingPongCase> {};

TEST_P(IdTweenPingPong, ScaleAfterSomeFrames) {
    const PingPongCase& c = GetParam();
    GameObject* go = Make();
    int completions = 0;
    IdTweens::Scale(go->transform(), Vec3(1.15f), 0.1f).SetLoopPingPong(c.count).OnComplete([&] {
        ++completions;
    });
    engine.RunFrames(c.frames);
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, kTol);
    EXPECT_EQ(IdTweens::IsTweening(go), c.tweening);
    // The completion belongs to the whole loop, not to a leg: none at a turn, one when the last
    // return ends.
    EXPECT_EQ(completions, c.tweening ? 0 : 1);
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(PingPong, IdTweenPingPong, ::testing::ValuesIn(kPingPong),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(IdTweenTest, DelayedCallRunsOnceWhenItsTimeComes) {
    GameObject* go = Make();
    std::vector<std::uint64_t> frames;
    IdTweens::DelayedCall(go, 0.05f, [&] { frames.push_back(engine.frameCount()); });
    // Adding 100 marks which call ran. With no delay it runs in frame 1 and gives 101; the call
    // after 0.05 s, or 3 frames, gives 3.
    IdTweens::DelayedCall(0, [&] { frames.push_back(100 + engine.frameCount()); });
    engine.RunFrames(10);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{101, 3}));
}

TEST_F(IdTweenTest, ADestroyedOwnerStopsItsTweensSilently) {
    GameObject* go = Make();
    bool called = false, updated = false;
    IdTweens::DelayedCall(go, 0.5f, [&] { called = true; });
    IdTweens::Value(go->transform(), 0, 1, 1).OnUpdate([&](float) { updated = true; });
    const TweenId move = IdTweens::Move(go->transform(), {0, 0, 5}, 1).id();
    engine.RunFrames(2);
    Destroy(go);
    engine.RunFrame();  // destruction takes effect at the end of this frame
    EXPECT_FALSE(IdTweens::IsTweening(move)) << "a destroyed object's tween no longer counts";
    // The frames before the destruction already set this, so it is cleared to catch only updates
    // that come afterwards.
    updated = false;
    engine.RunFrames(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(updated);
    EXPECT_EQ(engine.idTweens().ActiveCount(), 0);
}

TEST_F(IdTweenTest, CompletionsOfOneStepRunInCreationOrderWhateverTheKind) {
    GameObject* go = Make();
    std::vector<std::string> order;
    // The returned callback keeps the vector by reference and the name as a pointer, which is fine
    // for string literals.
    const auto note = [&order](const char* name) {
        return [&order, name] { order.push_back(name); };
    };
    // All four end in the same frame, the sixth. The kinds are mixed so that finishing them kind
    // by kind could not pass unless it also kept the order of creation.
    IdTweens::Scale(go->transform(), Vec3(2), 0.1f).OnComplete(note("scale"));
    IdTweens::Value(go, 0, 1, 0.1f).OnUpdate([](float) {}).OnComplete(note("value"));
    IdTweens::DelayedCall(go, 0.1f, note("call"));
    IdTweens::LocalMove(go->transform(), {1, 0, 0}, 0.1f).OnComplete(note("move"));
    engine.RunFrames(6);
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "value", "call", "move"}));
}

TEST_F(IdTweenTest, KillByIdAndByObject) {
    GameObject* a = Make();
    GameObject* b = Make();
    bool completed = false;
    IdTween one =
        IdTweens::Move(a->transform(), {1, 0, 0}, 1).OnComplete([&] { completed = true; });
    IdTweens::Scale(a->transform(), Vec3(2), 1);
    IdTweens::Value(a, 0, 1, 1);
    IdTween other = IdTweens::Scale(b->transform(), Vec3(2), 1);
    engine.RunFrames(30);
    // Without the second argument a kill drops the completion and leaves the object where the
    // tween had brought it: 30 of 60 frames, so x is 0.5.
    IdTweens::Kill(one.id());
    EXPECT_FALSE(one.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(a->transform()->position().x, 0.5f, kTol) << "stays where it was";
    // Three tweens were started on this object and one is already gone, so two are left to count.
    EXPECT_EQ(IdTweens::Kill(a->transform()), 2) << "the transform stands for its object";
    EXPECT_FALSE(IdTweens::IsTweening(a));
    EXPECT_TRUE(IdTweens::IsTweening(other.id()));
    IdTweens::Kill(one.id());  // a stale id does nothing
    EXPECT_TRUE(other.IsActive());
}

TEST_F(IdTweenTest, KillCanRunTheCompletion) {
    int completions = 0;
    IdTween t = IdTweens::Value(nullptr, 0, 1, 1).OnComplete([&] { ++completions; });
    IdTweens::Kill(t.id(), true);
    EXPECT_EQ(completions, 1);
    IdTweens::Value(nullptr, 0, 1, 1).OnComplete([&] { ++completions; });
    IdTweens::DelayedCall(1, [&] { ++completions; });
    // Both live tweens are counted in the result, and for a delayed call the call itself is what
    // runs as its completion: 1 + 2 = 3.
    EXPECT_EQ(IdTweens::KillAll(true), 2);
    EXPECT_EQ(completions, 3);
    // Longer than the 1 s durations, so a tween that had survived its kill would complete again
    // here.
    engine.RunFrames(70);
    EXPECT_EQ(completions, 3);
}

TEST_F(IdTweenTest, PausedTweensHoldStillAndStillCountAsAttached) {
    GameObject* button = Make();
    IdTween breathe = IdTweens::Scale(button->transform(), Vec3(1.1f), 0.25f)
                          .SetEase(Ease::InOutSine)
                          .SetLoopPingPong();
    engine.RunFrames(5);
    IdTweens::Pause(button);
    const Vec3 held = button->transform()->localScale();
    engine.RunFrames(60);
    EXPECT_EQ(button->transform()->localScale(), held);
    EXPECT_TRUE(IdTweens::IsTweening(button));
    EXPECT_TRUE(engine.idTweens().IsPaused(breathe.id()));
    IdTweens::Resume(breathe.id());
    engine.RunFrames(10);  // 15 frames in: the first leg is over
    ExpectVecNear(button->transform()->localScale(), Vec3(1.1f));
    // Paused by its id, resumed through its object: both ways act on the same paused state.
    IdTweens::Pause(breathe.id());
    IdTweens::Resume(button->transform());
    EXPECT_FALSE(engine.idTweens().IsPaused(breathe.id()));
}

TEST_F(IdTweenTest, EaseShapesTheValue) {
    float v = 0;
    IdTweens::Value(nullptr, 0, 1, 1).SetEase(Ease::InOutSine).OnUpdate([&](float x) { v = x; });
    engine.RunFrames(15);
    // At a quarter of the time the ease gives (1 - cos(45 degrees)) / 2 = 0.146447, where a linear
    // tween would give 0.25.
    EXPECT_NEAR(v, 0.146447f, kTol);
}

TEST_F(IdTweenTest, ZeroDurationCompletesOnItsFirstStep) {
    GameObject* go = Make();
    IdTween t = IdTweens::Move(go->transform(), {0, 3, 0}, 0);
    // Creating the tween moves nothing and leaves it active; the first frame sets the end position
    // and finishes it.
    EXPECT_TRUE(t.IsActive());
    engine.RunFrame();
    EXPECT_EQ(go->transform()->position(), Vec3(0, 3, 0));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(IdTweenTest, CallbacksMayStartAndKillTweensIncludingTheirOwn) {
    GameObject* go = Make();
    std::vector<std::uint64_t> frames;
    // Declared ahead because the callback needs its id. The capture is by reference and the first
    // update comes only when frames run, after the assignment below.
    IdTween self;
    self = IdTweens::Value(go, 0, 1, 1).OnUpdate([&](float) {
        frames.push_back(engine.frameCount());
        IdTweens::Kill(self.id());
        IdTweens::DelayedCall(go, 0, [&] { frames.push_back(100 + engine.frameCount()); });
    });
    engine.RunFrames(5);
    // Cancelled in its first update; the delayed call made there waits for the next frame.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 102}));
}

TEST_F(IdTweenTest, ACallbackMayKillEverythingOnItsObject) {
    GameObject* go = Make();
    bool moved = false;
    // Created first, so it runs first in frame 1 and removes the value tween before that has had
    // any update. The kill also covers the delayed call whose callback is running.
    IdTweens::DelayedCall(go, 0, [&] { IdTweens::Kill(go); });
    IdTweens::Value(go, 0, 1, 1).OnUpdate([&](float) { moved = true; });
    engine.RunFrames(3);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(IdTweens::IsTweening(go));
}

TEST_F(IdTweenTest, StartsWithRoomForFiveThousandTweens) {
    EXPECT_EQ(engine.idTweens().capacity(), 5000u);
}

TEST(IdTweenSystemTest, CapacityGrowsRatherThanFails) {
    IdTweenSystem system(4);
    // Sized up front, as the callbacks write into it by index; each captures its own copy of i.
    std::vector<float> values(50, 0);
    for (int i = 0; i < 50; ++i) {
        system.Value(nullptr, 0, static_cast<float>(i), 0.1f).OnUpdate([&values, i](float v) {
            values[i] = v;
        });
    }
    EXPECT_GE(system.capacity(), 50u);
    for (int f = 0; f < 6; ++f) system.Advance(1.0 / 60);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(values[i], static_cast<float>(i));
    EXPECT_EQ(system.ActiveCount(), 0);
}

// Each kind of tween takes its records from its own blocks of the pool; the pool still holds
// its whole capacity of tweens, of whatever kinds, before it grows.
TEST(IdTweenSystemTest, TheWholeCapacityServesAnyMixOfKindsBeforeThePoolGrows) {
    Engine engine;
    Transform* t = engine.ActiveScene().CreateGameObject("mixed")->transform();
    // Separate from the engine's own system; the engine is here only to supply a transform.
    IdTweenSystem system(100);
    // 25 tweens of each kind. The 100 steps come to under 2 s against durations of 10 s, so none
    // ends and frees its place.
    for (int i = 0; i < 100; ++i) {
        switch (i % 4) {
            case 0:
                system.Value(nullptr, 0, 1, 10).OnUpdate([](float) {});
                break;
            case 1:
                system.Scale(t, Vec3(2), 10);
                break;
            case 2:
                system.LocalMove(t, Vec3(1), 10);
                break;
            default:
                system.DelayedCall(nullptr, 10, [] {});
                break;
        }
        system.Advance(1.0 / 60);
    }
    EXPECT_EQ(system.capacity(), 100u);
    EXPECT_EQ(system.ActiveCount(), 100);
    // The 101st tween is the first without room: the pool grows and the 100 running ones are kept.
    system.Value(nullptr, 0, 1, 1);
    EXPECT_GT(system.capacity(), 100u);
    EXPECT_EQ(system.ActiveCount(), 101);
}

TEST(IdTweenSystemTest, IdsOfOneSystemAreUnknownToAnother) {
    IdTweenSystem a, b;
    const TweenId id = a.Value(nullptr, 0, 1, 1).id();
    EXPECT_TRUE(a.IsTweening(id));
    EXPECT_FALSE(b.IsTweening(id));
    // Killing an id that belongs to the other system does nothing here and must not reach the
    // tween in the first.
    b.Kill(id);
    EXPECT_TRUE(a.IsTweening(id));
}

}  // namespace
}  // namespace platform
