// The touch control: touches in the first 0.25 s are ignored, the first accepted one raises the
// level start once, release clears the hold, and a finger held through the start delay, or a
// tap during it, counts when the delay ends.
#include "shell/touch_control.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/game_flow_actions.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

using Reusable::Actions::GameFlowActions;

class TouchControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        flow = engine.ActiveScene().CreateGameObject("flow")->AddComponent<GameFlowActions>();
        flow->onLevelStarted.Add([this] { ++started; });
        touch = engine.ActiveScene().CreateGameObject("touch")->AddComponent<TouchControl>();
    }
    void Hold(bool down) {
        if (down)
            testing_run::PointerDown(engine);
        else
            testing_run::PointerUp(engine);
    }
    // Frames of 1/60 s for `seconds`.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    platform::Engine engine;
    GameFlowActions* flow = nullptr;
    TouchControl* touch = nullptr;
    int started = 0;
};

TEST_F(TouchControlTest, TouchesDuringTheDelayStartNothingYetAndTheLevelStartsOnce) {
    engine.RunFrame();
    touch->TouchDown();
    touch->TouchUp();
    EXPECT_FALSE(touch->interactionEnabled);
    EXPECT_FALSE(touch->isTouched);
    EXPECT_EQ(started, 0);

    Run(TouchControl::kInitialDelay);
    ASSERT_TRUE(touch->interactionEnabled);
    touch->TouchDown();
    EXPECT_TRUE(touch->isTouched);
    EXPECT_EQ(touch->touchCount, 1);
    touch->TouchUp();
    EXPECT_FALSE(touch->isTouched);
    touch->TouchDown();
    EXPECT_EQ(started, 1) << "only the first accepted touch starts the level";
}

TEST_F(TouchControlTest, AFingerHeldThroughTheDelayStartsTheLevelWhenTheDelayEnds) {
    Hold(true);
    engine.RunFrame();
    touch->TouchDown();  // too early: ignored
    EXPECT_EQ(started, 0);
    Run(TouchControl::kInitialDelay);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(touch->isTouched);
    Run(1.0);
    EXPECT_EQ(started, 1);
}

// The run starts on any touch, so a tap over before the delay ends still starts the level
// for the flow, once, without a held finger.
TEST_F(TouchControlTest, ATapDuringTheDelayStartsTheLevelWhenTheDelayEnds) {
    engine.RunFrame();
    touch->TouchDown();
    touch->TouchUp();
    EXPECT_EQ(started, 0);
    Run(TouchControl::kInitialDelay);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(touch->isTouched);
    touch->TouchDown();
    EXPECT_EQ(started, 1);
}

TEST_F(TouchControlTest, NoFingerNoStartWhenTheDelayEnds) {
    Run(TouchControl::kInitialDelay + 0.5);
    EXPECT_TRUE(touch->interactionEnabled);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(touch->touchCount, 0);
}

}  // namespace
