// The level-state toggles: each hides its object on its own phase's event only, a hint switched
// on after the level started hides at once, an inactive toggle never listens, and a destroyed
// toggle leaves no handler behind.
#include "shell/level_state_toggles.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"

namespace {

using Reusable::Actions::GameFlowActions;
using Reusable::Managers::LevelManager;
using Reusable::Managers::LevelType;

// Puts the flow hub and the level manager on one object and each toggle on an object of its own,
// then raises phase events and looks at which objects are still active. Hiding an object also ends
// its toggle's listening, so the tests switch objects back on before they expect a further
// reaction. The hub and the manager are created before the toggles, which depend on both: one for
// the events, the other for the started flag.
class LevelStateTogglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* hub = engine.ActiveScene().CreateGameObject("flow");
        flow = hub->AddComponent<GameFlowActions>();
        level = hub->AddComponent<LevelManager>();
        onStart = Toggle<DisableOnLevelStart>("start");
        onComplete = Toggle<DisableOnLevelComplete>("complete");
        onFail = Toggle<DisableOnFail>("fail");
        engine.RunFrame();
    }

    template <class T>
    platform::GameObject* Toggle(const char* name) {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->AddComponent<T>();
        return go;
    }

    platform::Engine engine;
    GameFlowActions* flow = nullptr;
    LevelManager* level = nullptr;
    platform::GameObject *onStart = nullptr, *onComplete = nullptr, *onFail = nullptr;
};

TEST_F(LevelStateTogglesTest, EachToggleHidesOnItsOwnPhaseOnly) {
    struct Case {
        const char* phase;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*raise)(GameFlowActions&);
        bool start, complete, fail;  // still shown afterwards
    };
    const Case cases[] = {
        {"start", [](GameFlowActions& f) { f.LevelStarted(); }, false, true, true},
        {"win", [](GameFlowActions& f) { f.LevelCompleted(LevelType::LevelType_2); }, true, false,
         true},
        {"loss", [](GameFlowActions& f) { f.LevelFailed(); }, true, true, false},
    };
    for (const Case& c : cases) {
        // The first case leaves the flag set. Without the reset, switching the start hint back on
        // would hide it at once and spoil the win and loss cases.
        level->levelStarted = false;  // each case is a fresh level
        // Switching the objects on again also makes a toggle hidden by the previous case listen
        // once more.
        for (platform::GameObject* go : {onStart, onComplete, onFail}) go->SetActive(true);
        c.raise(*flow);
        EXPECT_EQ(onStart->activeSelf(), c.start) << c.phase;
        EXPECT_EQ(onComplete->activeSelf(), c.complete) << c.phase;
        EXPECT_EQ(onFail->activeSelf(), c.fail) << c.phase;
    }
}

TEST_F(LevelStateTogglesTest, AStartHintShownAfterTheLevelStartedHidesAtOnce) {
    onStart->SetActive(false);
    flow->LevelStarted();
    ASSERT_TRUE(level->levelStarted);
    // The hint was inactive when the event was raised and so missed it. It has to look at the
    // manager's started flag when it is enabled.
    onStart->SetActive(true);
    EXPECT_FALSE(onStart->activeSelf()) << "the hint would stay over the whole run";
}

TEST_F(LevelStateTogglesTest, AToggleStartingInactiveListensOnlyOnceShown) {
    platform::GameObject* late = engine.ActiveScene().CreateGameObject("late");
    // The object is switched off before the component is added, so the toggle is not enabled until
    // the test shows it.
    late->SetActive(false);
    late->AddComponent<DisableOnFail>();
    engine.RunFrame();
    // The fixture's own fail toggle already listens, so only a rise above this count is
    // meaningful.
    const std::size_t before = flow->onLevelFailed.Count();
    late->SetActive(true);
    EXPECT_GT(flow->onLevelFailed.Count(), before);
    flow->LevelFailed();
    EXPECT_FALSE(late->activeSelf());
}

TEST_F(LevelStateTogglesTest, ADisabledOrDestroyedToggleLeavesNoHandlerBehind) {
    // A count above zero at the start gives the later zeros their meaning. They also rely on
    // onFail being the only listener to the defeat event in this fixture.
    ASSERT_GT(flow->onLevelFailed.Count(), 0u);
    onFail->SetActive(false);
    EXPECT_EQ(flow->onLevelFailed.Count(), 0u);
    // Enabled again so that the destruction starts from a listening toggle; otherwise the earlier
    // deactivation would already explain the zero.
    onFail->SetActive(true);
    platform::Destroy(onFail);
    // The frame lets the destruction finish before the handlers are counted.
    engine.RunFrame();
    EXPECT_EQ(flow->onLevelFailed.Count(), 0u);
    flow->LevelFailed();  // would reach a dead toggle if one were left
}

}  // namespace
