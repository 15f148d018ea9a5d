// Timed routines: run at once to the first wait, resume by accumulated frame time, stop with
// their owner's object.
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Runs coroutines on a Runner component and checks in which frame each step happens. The routine
// bodies record a frame count or step number in ticks, raise an outside counter or wait for flag,
// while the tests start them, advance the engine and compare. The expected numbers rest on frames
// of 1/60 s and on a body running up to its first wait inside StartRoutine.
class Runner : public Component {
public:
    std::vector<std::uint64_t> ticks;  // frame of each step
    bool flag = false;
    int invoked = 0;

    Routine Launches(double every, int count) {
        for (int i = 0; i < count; ++i) {
            ticks.push_back(Engine::Current().frameCount());
            co_await Wait(every);
        }
    }
    Routine Frames() {
        ticks.push_back(Engine::Current().frameCount());
        co_await NextFrame();
        ticks.push_back(Engine::Current().frameCount());
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        ticks.push_back(Engine::Current().frameCount());
    }
    Routine StopsItself() {
        ticks.push_back(1);
        co_await NextFrame();
        // The test can store selfId only after StartRoutine has returned, so the wait before this
        // line is needed: during the first step the id is still 0.
        StopRoutine(selfId);
        // Stopping itself does not cut the current step short, so 2 is still recorded. The routine
        // is then not resumed after the next wait, so 3 never appears.
        ticks.push_back(2);
        co_await NextFrame();
        ticks.push_back(3);
    }
    Routine Counting(int* out) {
        // The loop has no end of its own, so the routine runs until it is stopped from outside,
        // and out must stay valid until then.
        for (;;) {
            ++*out;
            co_await Wait(0.1);
        }
    }
    void Ping() { ++invoked; }
    RoutineId selfId = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in order of declaration, so engine has to stay above runner.
    Runner* runner = engine.ActiveScene().CreateGameObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, BodyRunsAtOnceThenEveryWait) {
    engine.RunFrame();  // frame 1
    runner->StartRoutine(runner->Launches(0.5, 3));
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{1}));
    engine.RunFrames(60);
    // 0.5 s is 30 frames of 1/60 s: resumes in frames 31 and 61.
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{1, 31, 61}));
}

TEST_F(RoutineTest, FloatAuthoredWaitsEndOnTheirFrame) {
    // 0.1f and 0.4f lie a hair above their decimal values; they still take 6 and 24 frames.
    runner->StartRoutine(runner->Launches(0.1f, 2));
    engine.RunFrames(6);
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{0, 6}));
    runner->ticks.clear();
    runner->StartRoutine(runner->Launches(0.4f, 2));
    engine.RunFrames(24);
    // The second routine starts in frame 6 and steps again in frame 6 + 24 = 30. The first one's
    // last wait also ends in between, but its loop is done and records nothing.
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{6, 30}));
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
    engine.SetTimeScale(0.5);
    runner->StartRoutine(runner->Launches(0.5, 2));
    // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames and 59 are one short.
    engine.RunFrames(59);
    EXPECT_EQ(runner->ticks.size(), 1u);
    engine.RunFrame();
    EXPECT_EQ(runner->ticks.size(), 2u);
}

TEST_F(RoutineTest, NextFrameAndWaitUntil) {
    runner->StartRoutine(runner->Frames());
    runner->StartRoutine(runner->Until());
    engine.RunFrame();
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{0, 1}));
    engine.RunFrames(3);
    runner->flag = true;
    engine.RunFrame();
    // Four frames have passed when the flag is set, so the condition is first met in frame 5.
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{0, 1, 5}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    runner->StartRoutine(runner->Launches(0.1, 100));
    runner->SetEnabled(false);
    engine.RunFrames(12);
    // Twelve frames are 0.2 s: one step at the start, then one each after 6 and 12 frames.
    EXPECT_EQ(runner->ticks.size(), 3u);
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    engine.RunFrames(30);
    // Switching the object on again does not revive the stopped routine.
    EXPECT_EQ(runner->ticks.size(), 3u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    runner->gameObject()->SetActive(false);
    // An id of 0 means nothing was started; the body is not even entered.
    EXPECT_EQ(runner->StartRoutine(runner->Launches(0.1, 3)), 0u);
    EXPECT_TRUE(runner->ticks.empty());
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndStopRoutineStopsOne) {
    RoutineId id = runner->StartRoutine(runner->Launches(0.1, 100));
    runner->StopRoutine(id);
    engine.RunFrames(20);
    // The one tick comes from the step that ran inside StartRoutine, before the stop.
    EXPECT_EQ(runner->ticks.size(), 1u);
    int steps = 0;
    runner->StartRoutine(runner->Counting(&steps));
    engine.RunFrames(6);
    EXPECT_EQ(steps, 2);
    Destroy(runner->gameObject());
    engine.RunFrames(30);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    runner->selfId = runner->StartRoutine(runner->StopsItself());
    engine.RunFrames(3);
    EXPECT_EQ(runner->ticks, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
    runner->Invoke(&Runner::Ping, 0.5);
    EXPECT_TRUE(runner->IsInvoking(&Runner::Ping));
    // The delay of 0.5 s is 30 frames, so the call is still one frame away after 29.
    engine.RunFrames(29);
    EXPECT_EQ(runner->invoked, 0);
    engine.RunFrame();
    EXPECT_EQ(runner->invoked, 1);
    EXPECT_FALSE(runner->IsInvoking(&Runner::Ping));
    runner->Invoke(&Runner::Ping, 0.1);
    runner->CancelInvoke(&Runner::Ping);
    engine.RunFrames(20);
    EXPECT_EQ(runner->invoked, 1);
}

}  // namespace
}  // namespace platform
