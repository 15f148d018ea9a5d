// Sequences of the sequence tween system: append, join, intervals and callbacks on one clock;
// chained tweens reading their start from the previous one; kill and complete; a destroyed
// target stopping the whole sequence; callbacks that kill the sequence that runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {

// Plays sequences against a private engine and checks what they leave behind. A test builds a
// sequence from tweens, intervals and callbacks, steps the engine by a counted number of frames,
// then reads transforms, handles or the log. Frames last 1/60 s, so 0.1 s is 6 frames. The log
// pairs a callback's name with the frame on which it fired, so one comparison covers which
// callbacks ran, in what order and when.
constexpr float kTol = 1e-4f;

class SequenceTest : public ::testing::Test {
protected:
    Transform* Make() { return engine.ActiveScene().CreateGameObject("s")->transform(); }
    // Runs frames, noting in `log` the frame number at which each callback fires.
    std::function<void()> Note(const std::string& what) {
        // frameCount() is read when the callback fires, not when Note is called, so "done@12"
        // means frame 12.
        return [this, what] { log.push_back(what + "@" + std::to_string(engine.frameCount())); };
    }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereThePreviousEnded) {
    // The spawn pop: up to 1.3 over 0.1 s, then down to 1 over 0.1 s.
    Transform* t = Make();
    // Both tweens are created while the scale is still 1. The second must read its start only when
    // its turn comes: had it read 1 at creation, frame 9 would show 1 instead of 1.15.
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(t, 1.3f, 0.1f).SetEase(Ease::Linear))
                     .Append(Tweens::Scale(t, 1.0f, 0.1f).SetEase(Ease::Linear))
                     .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
    // Three frames are 0.05 s, half of the first tween: 1 + 0.3 * 0.5 = 1.15. Frame 9 gives the
    // same value on the way back down.
    engine.RunFrames(3);
    EXPECT_NEAR(t->localScale().x, 1.15f, kTol);
    engine.RunFrames(3);
    EXPECT_NEAR(t->localScale().x, 1.3f, kTol);
    engine.RunFrames(3);
    EXPECT_NEAR(t->localScale().x, 1.15f, kTol);
    engine.RunFrames(3);
    EXPECT_EQ(t->localScale(), Vec3(1));
    EXPECT_EQ(log, (std::vector<std::string>{"done@12"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireOnTheSequenceClock) {
    // A thrown rock: wait 1.35 s, a callback, shrink over 0.35 s, a last callback.
    Transform* t = Make();
    // 1.35 s is 81 frames and 0.35 s is 21, so the shrink ends on frame 102.
    Tweens::NewSequence()
        .AppendInterval(1.35f)
        .AppendCallback(Note("kinematic"))
        .Append(Tweens::Scale(t, 0.0f, 0.35f).SetEase(Ease::InBack).OnComplete(Note("shrunk")))
        .AppendCallback(Note("destroy"))
        .OnComplete(Note("complete"));
    engine.RunFrames(80);
    EXPECT_TRUE(log.empty());
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"kinematic@81"}));
    engine.RunFrames(21);
    EXPECT_EQ(t->localScale(), Vec3(0));
    // Three callbacks share frame 102, and their order is fixed: the tween's own completion, then
    // the appended callback, then the sequence's completion.
    EXPECT_EQ(log, (std::vector<std::string>{"kinematic@81", "shrunk@102", "destroy@102",
                                             "complete@102"}));
}

TEST_F(SequenceTest, JoinRunsAlongsideThePreviousStep) {
    Transform* t = Make();
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::LocalRotate(t, Vec3(0, 0, 0), 0.2f))
                     .Append(Tweens::Move(t, {0, 0, 3}, 0.5f).SetEase(Ease::Linear))
                     .Join(Tweens::Scale(t, 0.6f, 0.25f).SetEase(Ease::Linear))
                     .AppendCallback(Note("end"));
    // The joined tween starts with the move at 0.2 s and ends inside it, so it adds no length: 0.2
    // + 0.5 = 0.7 s, or 42 frames. The callback waits for the move, not for the shorter scale.
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    engine.RunFrames(12 + 15);  // rotation done, then 0.25 s of both
    EXPECT_NEAR(t->position().z, 1.5f, kTol);
    EXPECT_NEAR(t->localScale().x, 0.6f, kTol);
    engine.RunFrames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"end@42"}));
}

TEST_F(SequenceTest, PunchThenShrinkPlaysOnceAndEndsAtZero) {
    Transform* t = Make();
    int completions = 0;
    Tweens::NewSequence()
        .Append(Tweens::PunchScale(t, Vec3(0.5f), 0.2f, 10, 1))
        .Append(Tweens::Scale(t, Vec3(0), 0.2f))
        .OnComplete([&] { ++completions; });
    // 0.2 s is 12 frames. The punch must be back at scale 1 here, because the shrink takes its
    // start from whatever the punch leaves.
    engine.RunFrames(12);
    EXPECT_NEAR(t->localScale().x, 1.0f, kTol) << "the punch comes back to rest";
    engine.RunFrames(12);
    EXPECT_EQ(t->localScale(), Vec3(0));
    // Runs on well past the end to show that the completion callback does not fire again.
    engine.RunFrames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, KillStopsTheRestAndItsTweens) {
    Transform* t = Make();
    // Kept in its own handle so that the test can see the sequence's kill reach a step whose turn
    // had not come.
    Tween second = Tweens::Move(t, {0, 0, 9}, 1);
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Move(t, {0, 0, 1}, 0.1f).SetEase(Ease::Linear))
                     .AppendCallback(Note("between"))
                     .Append(second)
                     .OnComplete(Note("complete"));
    engine.RunFrames(3);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(second.IsActive());
    // Two seconds is longer than the whole 1.1 s sequence, so a surviving step or callback would
    // show up. The first move stays at z 0.5, where 3 of its 6 frames left it.
    engine.RunFrames(120);
    EXPECT_NEAR(t->position().z, 0.5f, kTol);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, CompletePlaysOutTheRestAtOnceInOrder) {
    Transform* t = Make();
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Move(t, {0, 0, 1}, 0.5f).OnComplete(Note("first")))
                     .AppendInterval(3)
                     .AppendCallback(Note("between"))
                     .Append(Tweens::Move(t, {0, 2, 1}, 0.5f).OnComplete(Note("second")))
                     .OnComplete(Note("complete"));
    engine.RunFrames(40);  // the first move has ended, the interval runs
    // The remaining steps play inside this call, so their log entries carry frame 40, and the rest
    // of the 3 s interval is skipped. "first" is not logged again, as that step ended on frame 30.
    s.Complete();
    EXPECT_EQ(t->position(), Vec3(0, 2, 1));
    EXPECT_EQ(log,
              (std::vector<std::string>{"first@30", "between@40", "second@40", "complete@40"}));
    engine.RunFrames(300);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, ADestroyedTargetStopsTheWholeSequenceSilently) {
    Transform* t = Make();
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 2.0f, 0.5f))
        .AppendCallback(Note("would touch the dead object"))
        .OnComplete(Note("complete"));
    engine.RunFrames(5);
    Destroy(t->gameObject());
    engine.RunFrames(60);
    EXPECT_TRUE(log.empty());
    // The sequence itself must be released too, not just the tween that lost its target.
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    // Declared before it is assigned because the callback captures it by reference; by the time a
    // frame runs the callback, it holds the finished sequence.
    Sequence s;
    s = Tweens::NewSequence()
            .AppendCallback([&] {
                log.push_back("first");
                s.Kill();
            })
            .AppendCallback(Note("second"))
            .OnComplete(Note("complete"));
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(SequenceTest, KillByTargetReachesSequencesAnimatingIt) {
    Transform* a = Make();
    Transform* b = Make();
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(b, 2.0f, 0.1f))
                     .Append(Tweens::Scale(a, 2.0f, 0.1f));
    // No frame has run and `a` belongs to the second step, so waiting steps count as tweening
    // their target.
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweenThatAlreadyRanCannotJoinASequence) {
    Transform* t = Make();
    Tween running = Tweens::Move(t, {0, 0, 1}, 1).SetEase(Ease::Linear);
    // A single frame is enough to make the tween count as already run.
    engine.RunFrame();
    Sequence s = Tweens::NewSequence();
#ifdef NDEBUG
    // Without asserts the append is refused and the sequence stays empty. The tween goes on alone:
    // 1 + 29 frames are half of its second, hence z 0.5.
    s.Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    engine.RunFrames(29);
    EXPECT_NEAR(t->position().z, 0.5f, kTol) << "it keeps running on its own";
#else
    // With asserts on, the same append ends the process; the death test runs it in a child process
    // and matches the message.
    EXPECT_DEATH(s.Append(running), "only a tween that has not run");
#endif
}

}  // namespace
}  // namespace platform
