// The upgrade-button base: a tap on its button, through the pointer queue, runs the derived
// button's ClickAction once per tap; the base's own ClickAction does nothing; the panel it
// leans on is the live UpgradeManager.
#include "economy/base_incremental_button.h"

#include <gtest/gtest.h>

#include "economy/upgrade_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

class CountingButton : public BaseIncrementalButton {
public:
    void ClickAction() override {
        ++clicks;
        panelSeen = _upgradeManager();
    }
    int clicks = 0;
    UpgradeManager* panelSeen = nullptr;
};

class BaseIncrementalButtonTest : public ::testing::Test {
protected:
    // A full-screen button on a canvas, with `T` beside it.
    template <class T>
    T* MakeButton() {
        platform::Scene& scene = engine.ActiveScene();
        platform::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* go = scene.CreateGameObject("Button", canvas->transform());
        go->AddComponent<platform::RectTransform>()->StretchToParent();
        go->AddComponent<platform::Image>();
        button = go->AddComponent<platform::Button>();
        T* component = go->AddComponent<T>();
        engine.RunFrame();
        return component;
    }

    void Tap() {
        testing_run::PointerDown(engine);
        engine.RunFrame();
        testing_run::PointerUp(engine);
        engine.RunFrame();
    }

    platform::Engine engine;
    platform::Button* button = nullptr;
};

TEST_F(BaseIncrementalButtonTest, EachTapRunsTheDerivedClickActionOnce) {
    auto* counting = MakeButton<CountingButton>();
    EXPECT_EQ(counting->incrementalButton.Get(), button) << "the button of its own object";
    Tap();
    Tap();
    EXPECT_EQ(counting->clicks, 2);
    EXPECT_EQ(counting->panelSeen, nullptr) << "no second upgrade panel in this scene";
}

TEST_F(BaseIncrementalButtonTest, TheClickActionFindsTheLiveUpgradePanel) {
    platform::LogCapture log;  // the panel has no configuration here and says so
    auto* panel = engine.ActiveScene().CreateGameObject("Panel")->AddComponent<UpgradeManager>();
    auto* counting = MakeButton<CountingButton>();
    Tap();
    ASSERT_EQ(counting->clicks, 1);
    EXPECT_EQ(counting->panelSeen, panel);
}

TEST_F(BaseIncrementalButtonTest, TheBaseClickActionDoesNothing) {
    auto* base = MakeButton<BaseIncrementalButton>();
    EXPECT_EQ(button->onClick.Count(), 1u) << "the base listens to its button";
    Tap();
    EXPECT_EQ(base->incrementalButton.Get(), button);
}

}  // namespace
