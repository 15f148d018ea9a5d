// The pause overlay: the panel shows when the application loses focus and stays, with the
// game's clock held, until a tap on it (also once focus is back, whatever the order and
// repetition of the notifications); the tap continues without reaching the touch surface
// behind it and gives the clock back as it was.
#include "shell/pause_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_selectable.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

using platform::GameObject;

class CountingSurface : public platform::Component, public platform::IPointerDownHandler {
public:
    void OnPointerDown(const platform::PointerEventData&) override { ++presses; }
    int presses = 0;
};

// A run canvas with a full-screen touch surface, and above it the pause canvas: the overlay
// component on the canvas, its full-screen panel (inactive) with a button that continues.
class PauseOverlayTest : public ::testing::Test {
protected:
    PauseOverlayTest() {
        engine.RegisterScene("Level", [this](platform::Scene& scene) { Build(scene); });
        engine.LoadSceneNow("Level");
        engine.RunFrame();
    }

    void Build(platform::Scene& scene) {
        GameObject* run = scene.CreateGameObject("RunCanvas");
        run->AddComponent<platform::Canvas>();
        GameObject* surfaceObject = scene.CreateGameObject("TouchSurface", run->transform());
        surfaceObject->AddComponent<platform::RectTransform>()->StretchToParent();
        surfaceObject->AddComponent<platform::Image>();
        surface = surfaceObject->AddComponent<CountingSurface>();

        GameObject* pause = scene.CreateGameObject("PauseCanvas");
        pause->AddComponent<platform::Canvas>()->sortingOrder = 50;
        overlay = pause->AddComponent<PauseOverlay>();
        panel = scene.CreateGameObject("Panel", pause->transform());
        panel->SetActive(false);
        panel->AddComponent<platform::RectTransform>()->StretchToParent();
        panel->AddComponent<platform::Image>();
        panel->AddComponent<platform::Button>()->onClick.Add(overlay, &PauseOverlay::Continue);
        overlay->overlay = panel;
    }

    void Tap() {
        testing_run::PointerDown(engine, {270, 480});
        engine.RunFrames(2);
        testing_run::PointerUp(engine);
        engine.RunFrames(2);
    }

    platform::Engine engine;
    PauseOverlay* overlay = nullptr;
    GameObject* panel = nullptr;
    CountingSurface* surface = nullptr;
};

struct FocusCase {
    const char* name;
    std::vector<bool> notifications;  // hasFocus, in order
    bool shown;
};

class PauseOverlayFocusTest : public PauseOverlayTest,
                              public ::testing::WithParamInterface<FocusCase> {};

TEST_P(PauseOverlayFocusTest, ThePanelShowsFromAFocusLossUntilATap) {
    for (bool hasFocus : GetParam().notifications) {
        engine.NotifyFocus(hasFocus);
        engine.RunFrame();
    }
    engine.RunFrames(60);  // a second without a press
    EXPECT_EQ(panel->activeSelf(), GetParam().shown);
    EXPECT_EQ(engine.timeScale(), GetParam().shown ? 0.0 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PauseOverlayFocusTest,
    ::testing::Values(FocusCase{"NoNotification", {}, false}, FocusCase{"FocusLost", {false}, true},
                      FocusCase{"LostTwice", {false, false}, true},
                      FocusCase{"LostThenBack", {false, true}, true},
                      FocusCase{"BackWithoutLoss", {true}, false},
                      FocusCase{"BackThenLostAgain", {false, true, false}, true},
                      FocusCase{"LostBackLostBack", {false, true, false, true}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PauseOverlayTest, ATapContinuesAndNeverReachesTheRunBehind) {
    engine.NotifyFocus(false);
    engine.RunFrame();
    ASSERT_TRUE(panel->activeSelf());
    Tap();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(surface->presses, 0) << "the tap that continues must not start the run";
    Tap();
    EXPECT_EQ(surface->presses, 1) << "with the overlay gone, touches reach the run again";
}

TEST_F(PauseOverlayTest, TheClockStandsUntilTheTapThenRunsAtItsFormerScale) {
    engine.SetTimeScale(0.5);
    engine.NotifyFocus(false);
    engine.RunFrame();
    engine.NotifyFocus(true);
    engine.RunFrame();
    const double held = engine.time();
    engine.RunFrames(30);
    EXPECT_EQ(engine.time(), held) << "the game stands still behind the panel";
    Tap();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine.timeScale(), 0.5);
    engine.RunFrames(30);
    EXPECT_GT(engine.time(), held);
}

TEST_F(PauseOverlayTest, LeavingTheSceneWhilePausedLeavesTheClockRunning) {
    engine.NotifyFocus(false);
    engine.RunFrame();
    ASSERT_EQ(engine.timeScale(), 0.0);
    engine.LoadSceneNow("Level");
    engine.RunFrame();
    EXPECT_EQ(engine.timeScale(), 1.0);
}

}  // namespace
