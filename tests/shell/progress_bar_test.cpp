// The level progress bar: it starts empty, each counted item moves the target by 1 / goalCount,
// the slider follows at fillSpeed and stops within one frame's step past the target (and at its
// maximum), a win colours the next-level marker, and a goal below 1 is reported.
#include "shell/progress_bar.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/game_flow_actions.h"

namespace {

using platform::GameObject;

// The slider tests turn fillSpeed into a per-frame step with this value, so it has to equal the
// time by which one RunFrame advances the engine.
constexpr float kFrame = 1.0f / 60.0f;

// MakeBar builds the hub, slider, marker and bar in the active scene and keeps the first three in
// members, so a test can raise a win through flow and read the result on slider or marker.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBar* MakeBar(int goalCount) {
        GameObject* hub = engine.ActiveScene().CreateGameObject("flow");
        flow = hub->AddComponent<Reusable::Actions::GameFlowActions>();
        GameObject* go = engine.ActiveScene().CreateGameObject("bar");
        go->AddComponent<platform::RectTransform>();
        slider = go->AddComponent<platform::Slider>();
        slider->value = 0.4f;  // whatever the scene left: the bar starts empty
        GameObject* markerObject = engine.ActiveScene().CreateGameObject("next", go->transform());
        markerObject->AddComponent<platform::RectTransform>();
        marker = markerObject->AddComponent<platform::Image>();
        marker->color = platform::Color{0.2f, 0.2f, 0.2f, 1};
        // The fields are filled in after AddComponent, so the set-up that depends on them has to
        // happen in the frame run below. Without that frame percentIncreasePerItem would not yet
        // reflect goalCount.
        ProgressBar* bar = go->AddComponent<ProgressBar>();
        bar->goalCount = goalCount;
        bar->slider = slider;
        bar->nextLevelBgImage = marker;
        bar->barForegroundColor = platform::Color{0.3f, 0.9f, 0.4f, 1};
        engine.RunFrame();
        return bar;
    }

    platform::Engine engine;
    Reusable::Actions::GameFlowActions* flow = nullptr;
    platform::Slider* slider = nullptr;
    platform::Image* marker = nullptr;
};

TEST_F(ProgressBarTest, EachItemMovesTheTargetByOneOverTheGoal) {
    ProgressBar* bar = MakeBar(4);
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_FLOAT_EQ(bar->percentIncreasePerItem, 0.25f);
    // The argument is a number of items, not a fraction: with a goal of 4, one item gives 0.25 and
    // two more add 0.5, making 0.75.
    bar->IncrementProgress(1);
    EXPECT_FLOAT_EQ(bar->targetProgress, 0.25f);
    bar->IncrementProgress(2);
    EXPECT_FLOAT_EQ(bar->targetProgress, 0.75f);
    // SetProgress replaces the target instead of adding to it, and may lower it.
    bar->SetProgress(0.1f);
    EXPECT_FLOAT_EQ(bar->targetProgress, 0.1f);
}

TEST_F(ProgressBarTest, TheSliderFollowsAtFillSpeedAndStopsWithinOneStepPastTheTarget) {
    ProgressBar* bar = MakeBar(2);
    bar->IncrementProgress(1);
    const float step = bar->fillSpeed * kFrame;
    engine.RunFrames(30);  // half a second: 0.3125 of the way at the default speed
    EXPECT_NEAR(slider->value, 30 * step, 1e-4f);
    // At 0.3125 per 30 frames the target of 0.5 takes about 48 frames, so after 90 in all the
    // slider has come to rest.
    engine.RunFrames(60);
    EXPECT_GE(slider->value, 0.5f);
    // The last step may carry the slider past the target, but by less than one whole step; the
    // extra 1e-5 allows for float rounding over many additions.
    EXPECT_LT(slider->value, 0.5f + step + 1e-5f);
    const float resting = slider->value;
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(slider->value, resting);

    // A target of 5 lies beyond the slider's range, so it is the slider's maximum that ends the
    // movement here, not the arrival at the target.
    bar->SetProgress(5);
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(slider->value, 1) << "the slider stops at its maximum";
}

TEST_F(ProgressBarTest, AWinColoursTheNextLevelMarker) {
    ProgressBar* bar = MakeBar(1);
    EXPECT_NE(marker->color, bar->barForegroundColor);
    // No frame is run after the win: the marker has to change within the call itself.
    flow->LevelCompleted(Reusable::Managers::LevelType::LevelType_3);
    EXPECT_EQ(marker->color, bar->barForegroundColor);
}

TEST_F(ProgressBarTest, AGoalBelowOneIsReportedAndCountsAsOne) {
    // The capture has to be open before MakeBar, because the report is made while the bar is being
    // set up there.
    platform::LogCapture capture;
    ProgressBar* bar = MakeBar(0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
    // A goal of 0 is treated as 1, which gives 1 / 1 = 1 per item and avoids a division by zero.
    EXPECT_FLOAT_EQ(bar->percentIncreasePerItem, 1);
}

TEST_F(ProgressBarTest, ADestroyedBarLeavesNoHandler) {
    ProgressBar* bar = MakeBar(1);
    ASSERT_EQ(flow->onLevelCompleted.Count(), 1u);
    // The hub outlives the bar, so a handler left behind could be called for a destroyed bar on
    // the next win. The frame lets the destruction finish before the handlers are counted.
    platform::Destroy(bar);
    engine.RunFrame();
    EXPECT_EQ(flow->onLevelCompleted.Count(), 0u);
}

}  // namespace
