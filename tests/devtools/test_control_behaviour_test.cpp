// The developer test keys: N reports one level completion per level manager of the scene, in
// manager order with each manager's level kind; the two switches raise the test events once
// when a TestActions singleton exists, clearing themselves, and do nothing without one.
#include "devtools/test_control_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "devtools/test_actions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"
#include "shell/level_variant_managers.h"

namespace {

using Reusable::Managers::LevelType;

// Loads a scene with the test control and a chosen mix of level managers and test events, and
// records what gets raised. Build creates the objects from an Options value, attaches the
// recorders and runs the first frame; the tests then press N or step further frames and compare
// the records. Completions from the level flow and wins from TestActions go into separate lists,
// so a test can tell which of the two was raised.
class TestControlBehaviourTest : public ::testing::Test {
protected:
    struct Options {
        bool second = false;
        bool actions = false;
        bool win = false;
        bool fail = false;
    };

    // Options as `configure` sets them over the defaults.
    template <class Configure>
    static Options With(Configure configure) {
        Options options;
        configure(options);
        return options;
    }

    void Build(Options o) {
        // The options are captured by value, since the engine keeps the builder after Build has
        // returned.
        engine.RegisterScene("Level", [this, o](platform::Scene& scene) {
            platform::GameObject* managers = scene.CreateGameObject("Managers");
            flow = managers->AddComponent<Reusable::Actions::GameFlowActions>();
            auto* main = managers->AddComponent<Reusable::Managers::LevelManager>();
            main->testMode = true;
            main->levelType = LevelType::LevelType_3;
            if (o.second) {
                auto* second = scene.CreateGameObject("Second")
                                   ->AddComponent<Reusable::Managers::Level2Manager>();
                second->testMode = true;
                // The kinds run against the creation order, 3 for the main manager and 2 here, so
                // the expected {3, 2} proves the order as well as the count.
                second->levelType = LevelType::LevelType_2;
            }
            if (o.actions) {
                actions = scene.CreateGameObject("Actions")->AddComponent<TestActions>();
                // Attached while the scene is built, because the switches may fire in the very
                // first frame and a later recorder would miss that.
                actions->onLevelCompleted.Add([this](LevelType t) { testWins.push_back(t); });
                actions->onLevelFailed.Add([this] { ++testFails; });
            }
            control = scene.CreateGameObject("Test")->AddComponent<TestControlBehaviour>();
            control->simulateWin = o.win;
            control->simulateFail = o.fail;
        });
        engine.LoadSceneNow("Level");
        // `flow` is set by the load above, so this cannot move before it; it comes before the
        // first frame so that no completion is missed.
        flow->onLevelCompleted.Add([this](LevelType t) { completions.push_back(t); });
        engine.RunFrame();
    }

    void PressN() {
        engine.scriptedInput().keys[static_cast<int>(platform::Key::N)] = true;
        // The key stays down for three frames while the tests expect one completion per manager,
        // so holding it must not repeat the report.
        engine.RunFrames(3);
        engine.scriptedInput().keys[static_cast<int>(platform::Key::N)] = false;
        // A frame with the key up lets the release be seen, so that another press would count as
        // new.
        engine.RunFrame();
    }

    platform::Engine engine;
    Reusable::Actions::GameFlowActions* flow = nullptr;
    TestActions* actions = nullptr;
    TestControlBehaviour* control = nullptr;
    std::vector<LevelType> completions, testWins;
    int testFails = 0;
};

TEST_F(TestControlBehaviourTest, NWithOnlyTheMainManagerReportsOneCompletion) {
    Build({});
    PressN();
    EXPECT_EQ(completions, std::vector<LevelType>{LevelType::LevelType_3});
}

TEST_F(TestControlBehaviourTest, NReportsOneCompletionPerManagerInManagerOrder) {
    Build(With([&](Options& o) { o.second = true; }));
    PressN();
    const std::vector<LevelType> expected = {LevelType::LevelType_3, LevelType::LevelType_2};
    EXPECT_EQ(completions, expected);
}

TEST_F(TestControlBehaviourTest, SwitchesRaiseTheTestEventsOnceAndClearThemselves) {
    Build(With([&](Options& o) {
        o.actions = true;
        o.win = true;
        o.fail = true;
    }));
    // Build has already run one frame; a switch that did not clear itself would raise its event
    // again in these three.
    engine.RunFrames(3);
    // The win carries LevelType_1 although the main manager is set to LevelType_3, so its kind
    // does not come from that manager.
    EXPECT_EQ(testWins, std::vector<LevelType>{LevelType::LevelType_1});
    EXPECT_EQ(testFails, 1);
    EXPECT_FALSE(control->simulateWin);
    EXPECT_FALSE(control->simulateFail);
    EXPECT_TRUE(completions.empty()) << "the test events are not the level flow's";
}

TEST_F(TestControlBehaviourTest, SwitchesWithoutTestActionsStaySet) {
    Build(With([&](Options& o) { o.win = true; }));
    // The frame run by Build gave the control its chance to clear the switch.
    EXPECT_TRUE(control->simulateWin);
    EXPECT_TRUE(testWins.empty());
}

}  // namespace
