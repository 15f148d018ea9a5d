// The runner drag control: input is ignored for the first 0.25 s (no level start, no starting
// point), the first accepted touch starts the level once, the drag offset carries over from
// one drag to the next, and a finger held through the delay is tracked from the last start.
#include "shell/touch_control_runner_drag.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/game_flow_actions.h"
#include "shell/touch_control.h"

namespace {

using Reusable::Actions::GameFlowActions;

// The default virtual screen is 540 pixels wide.
constexpr float kCentre = 270, kRightEdge = 540, kLeftEdge = 0;

class TouchControlRunnerDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        flow = engine.ActiveScene().CreateGameObject("flow")->AddComponent<GameFlowActions>();
        flow->onLevelStarted.Add([this] { ++started; });
        drag =
            engine.ActiveScene().CreateGameObject("drag")->AddComponent<TouchControlRunnerDrag>();
        engine.RunFrame();
    }
    // The pointer at screen x `x` for the next frame: the mouse hovering, as the tests press
    // through TouchDown and TouchUp themselves.
    void PointerAt(float x) {
        engine.scriptedInput().pointer.Move(platform::kMousePointer, {x, 480});
        engine.RunFrame();
    }
    void WaitOutTheDelay() {
        engine.RunFrames(static_cast<int>(TouchControl::kInitialDelay * 60 + 0.5));
    }
    // Down at `from`, slide to `to`, up.
    void Drag(float from, float to) {
        PointerAt(from);
        drag->TouchDown();
        PointerAt((from + to) / 2);
        PointerAt(to);
        drag->TouchUp();
    }

    platform::Engine engine;
    GameFlowActions* flow = nullptr;
    TouchControlRunnerDrag* drag = nullptr;
    int started = 0;
};

TEST_F(TouchControlRunnerDragTest, AnEarlyPressStartsNothingAndTheFirstLaterOneStartsTheLevelOnce) {
    PointerAt(kRightEdge);
    drag->TouchDown();
    EXPECT_TRUE(drag->isTouched) << "the hold is noted even before input is enabled";
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(drag->startingOffset, 0) << "no starting point recorded";
    drag->TouchUp();
    EXPECT_FLOAT_EQ(drag->lastOffset, 0);

    WaitOutTheDelay();
    ASSERT_TRUE(drag->interactionEnabled);
    EXPECT_EQ(started, 0) << "the delay's end is not a touch";
    Drag(kCentre, kRightEdge);
    Drag(kCentre, kRightEdge);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(drag->touchCount, 1);
}

TEST_F(TouchControlRunnerDragTest, TheOffsetCarriesOverFromOneDragToTheNext) {
    WaitOutTheDelay();
    const struct {
        float from, to;
        float difference;  // after the drag, in viewport widths
    } drags[] = {
        {kCentre, kRightEdge, 0.5f},
        {kCentre, kRightEdge, 1.0f},
        {kRightEdge, kLeftEdge, 0.0f},
        {kCentre, kLeftEdge, -0.5f},
    };
    for (const auto& d : drags) {
        Drag(d.from, d.to);
        EXPECT_NEAR(drag->difference, d.difference, 1e-5f) << d.from << " -> " << d.to;
        EXPECT_NEAR(drag->lastOffset, d.difference, 1e-5f);
    }
    PointerAt(kLeftEdge);
    EXPECT_NEAR(drag->difference, -0.5f, 1e-5f) << "a lifted finger moves nothing";
}

TEST_F(TouchControlRunnerDragTest, AFingerHeldThroughTheDelayIsTrackedFromTheScreenCentre) {
    PointerAt(kRightEdge);
    drag->TouchDown();
    WaitOutTheDelay();
    PointerAt(kCentre + 135);
    EXPECT_NEAR(drag->difference, 0.25f, 1e-5f);
    EXPECT_EQ(started, 0);
    drag->TouchUp();
    EXPECT_NEAR(drag->lastOffset, 0.25f, 1e-5f);
}

}  // namespace
