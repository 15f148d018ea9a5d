// The routine scheduler on its own, stepped frame by frame without the frame loop: a body runs
// at once to its first wait; a wait counts frame time from the frame after it began, with the
// float margin; a routine stopping itself ends at its suspension; delayed calls count down the
// same way and cancel by key. (That a destroyed owner's routines end is the engine's part, in
// routine_test.)
#include "platform/core/routine_scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Owner : public Component {};

Routine Steps(std::vector<int>& log, double seconds, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(i);
        co_await Wait(seconds);
    }
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    // Steps `frames` frames of 1/60 s after the current one; the routines started so far began
    // waiting in frame 0 (the engine's current frame).
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.Resume(kFrame, frame);
            scheduler.RunDelayedCalls(kFrame, frame);
        }
    }

    Engine engine;
    Owner* owner = engine.ActiveScene().CreateGameObject("owner")->AddComponent<Owner>();
    RoutineScheduler scheduler;
    std::uint64_t frame = 0;
};

TEST_F(RoutineSchedulerTest, ABodyRunsToItsFirstWaitAndAWaitOfATenthEndsAfterSixFrames) {
    std::vector<int> log;
    const RoutineId id = scheduler.Start(*owner, Steps(log, 0.1f, 2).Release());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(log, std::vector<int>{0});
    Step(5);
    EXPECT_EQ(log.size(), 1u);
    Step(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1})) << "0.1f is a hair above 6 frames of 1/60 s";
}

TEST_F(RoutineSchedulerTest, ARoutineEndingInItsBodyIsNeverKept) {
    std::vector<int> log;
    EXPECT_EQ(scheduler.Start(*owner, Steps(log, 1, 0).Release()), 0u);
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
}

TEST_F(RoutineSchedulerTest, StopEndsOneRoutineAndStopAllEveryRoutineOfTheOwner) {
    std::vector<int> a, b, c;
    Owner* other = engine.ActiveScene().CreateGameObject("other")->AddComponent<Owner>();
    const RoutineId first = scheduler.Start(*owner, Steps(a, kFrame, 10).Release());
    scheduler.Start(*owner, Steps(b, kFrame, 10).Release());
    scheduler.Start(*other, Steps(c, kFrame, 10).Release());
    scheduler.Stop(*other, first);  // not its routine: nothing stops
    Step(1);
    scheduler.Stop(*owner, first);
    Step(1);
    scheduler.StopAll(*owner);
    Step(2);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u);
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(scheduler.WaitingCount(), 1u);
}

TEST_F(RoutineSchedulerTest, DelayedCallsWaitTheirTimeAndCancelByKey) {
    int kept = 0, cancelled = 0, other = 0;
    scheduler.AddDelayedCall(
        *owner, 1, [&] { ++kept; }, 0.05, frame);
    scheduler.AddDelayedCall(
        *owner, 2, [&] { ++cancelled; }, 0.05, frame);
    scheduler.AddDelayedCall(
        *owner, 3, [&] { ++other; }, 0.05, frame);
    EXPECT_TRUE(scheduler.HasDelayedCall(*owner, 2));
    scheduler.CancelDelayedCalls(*owner, 2, false);
    EXPECT_FALSE(scheduler.HasDelayedCall(*owner, 2));
    Step(2);
    EXPECT_EQ(kept, 0);
    Step(1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(cancelled, 0);
    Step(5);
    EXPECT_EQ(kept, 1) << "a call runs once";
}

}  // namespace
}  // namespace platform
