// The hint sequence: the start shows hand, panel and the first hint; each later step runs once,
// sets its animator bool and swaps only its own hint for the one before; the end is stored and
// hides hand and panel; the tutorial created last is the live one.
#include "economy/tutorial_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "tests/fixtures/temp_data_dir.h"

namespace {

using platform::GameObject;

// Calls the tutorial's steps directly and reads their effect from the hint objects, the hand, the
// panel and the animator's bools. The fixture wires these up before the first frame and hides the
// objects, so whatever is visible later was shown by a call. In order, StartTutorial is followed
// by TapToSpeed, ClickToAdd and DragToMerge, each of which marks itself as done. EndTutorial
// writes to preferences kept in a temporary directory, so the tests start without a stored end.
class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = engine->ActiveScene();
        GameObject* root = scene.CreateGameObject("Tutorial");
        tutorial = root->AddComponent<TutorialManager>();
        animator = root->AddComponent<platform::Animator>();
        auto controller = std::make_shared<platform::AnimatorController>();
        // Three bools for four hints: the first hint appears with the start, which sets none. They
        // begin as false.
        for (const char* name : {"TapToSpeed", "ClickToAdd", "DragAndMerge"})
            controller->parameters.push_back({name, platform::AnimatorParameterType::Bool, 0});
        controller->states.push_back({"HoldAndDrag", "", 1});
        animator->controller = controller;
        hand = Hidden(scene, "Hand");
        panel = Hidden(scene, "Panel");
        // The order is the step order, and the tests index by it: hints[0] belongs to the start,
        // and hints[1] to hints[3] belong to the three later steps.
        for (const char* name : {"HoldAndDrag", "TapToSpeed", "ClickToAdd", "DragAndMerge"})
            hints.push_back(Hidden(scene, name));
        tutorial->handImage = hand;
        tutorial->animator = animator;
        tutorial->Panel = panel;
        tutorial->holdAndDrag = hints[0];
        tutorial->tapToSpeed = hints[1];
        tutorial->clickToAdd = hints[2];
        tutorial->dragAndMerge = hints[3];
        engine->RunFrame();
    }

    static GameObject* Hidden(platform::Scene& scene, const char* name) {
        GameObject* object = scene.CreateGameObject(name);
        object->SetActive(false);
        return object;
    }

    // Which of the four hints are shown, in step order.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const GameObject* hint : hints) shown.push_back(hint->activeSelf());
        return shown;
    }
    // In step order like Shown(), but without an entry for the start, so Bools()[0] goes with
    // hints[1].
    std::vector<bool> Bools() const {
        return {animator->GetBool("TapToSpeed"), animator->GetBool("ClickToAdd"),
                animator->GetBool("DragAndMerge")};
    }

    // Declared before the engine, which is built from its path and must be destroyed first.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    TutorialManager* tutorial = nullptr;
    platform::Animator* animator = nullptr;
    GameObject* hand = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> hints;
};

TEST_F(TutorialManagerTest, RegistersOnCreationAndTheNewestIsLive) {
    EXPECT_EQ(TutorialManager::Instance(), tutorial);
    // Takes over as soon as it is added, before a frame has run.
    auto* second = engine->ActiveScene().CreateGameObject("More")->AddComponent<TutorialManager>();
    EXPECT_EQ(TutorialManager::Instance(), second);
    platform::Destroy(second->gameObject());
    engine->RunFrame();
    // The fixture's tutorial still exists at this point, but the slot does not fall back to it.
    EXPECT_EQ(TutorialManager::Instance(), nullptr) << "a destroyed tutorial reads as absent";
}

TEST_F(TutorialManagerTest, StepsInOrderShowOneHintAtATimeAndSetTheirBools) {
    tutorial->StartTutorial();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Bools(), (std::vector<bool>{false, false, false}));

    tutorial->TapToSpeed();
    EXPECT_TRUE(tutorial->isTapWorked);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    // Unlike the hints, the bools add up: a step sets its own and leaves the earlier ones set, so
    // all three are true after the last step.
    EXPECT_EQ(Bools(), (std::vector<bool>{true, false, false}));

    tutorial->ClickToAdd();
    EXPECT_TRUE(tutorial->isClickWorked);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Bools(), (std::vector<bool>{true, true, false}));

    tutorial->DragToMerge();
    EXPECT_TRUE(tutorial->isDragWorked);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Bools(), (std::vector<bool>{true, true, true}));
}

TEST_F(TutorialManagerTest, EachStepRunsOnlyOnce) {
    // A pointer to the member function lets one loop drive all three steps.
    struct Step {
        void (TutorialManager::*call)();
        std::size_t hint;  // the hint the step shows
    };
    const std::array<Step, 3> steps = {Step{&TutorialManager::TapToSpeed, 1},
                                       Step{&TutorialManager::ClickToAdd, 2},
                                       Step{&TutorialManager::DragToMerge, 3}};
    TutorialManager* const manager = tutorial;
    // StartTutorial is not called, so the steps are seen to work without it. The rows share one
    // tutorial, and each leaves the hints hidden for the next.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hint);
        (manager->*step.call)();
        // Proves that the first call took effect; otherwise the repeat below would pass without
        // showing anything.
        ASSERT_TRUE(hints[step.hint]->activeSelf());
        // Hidden from outside (the player closed it); a repeated step must not bring it back.
        hints[step.hint]->SetActive(false);
        // A step has two effects, showing its hint and hiding the one before. Bringing the earlier
        // hint back lets the test see that a repeat does neither. The smallest index in the table
        // is 1, so the subtraction stays in range.
        hints[step.hint - 1]->SetActive(true);
        (manager->*step.call)();
        EXPECT_FALSE(hints[step.hint]->activeSelf());
        EXPECT_TRUE(hints[step.hint - 1]->activeSelf());
        hints[step.hint - 1]->SetActive(false);
    }
}

// With TapToSpeed skipped, ClickToAdd hides hints[1], which was never shown, and leaves hints[0]
// alone. Two hints are then visible together: true, false, true, false.
TEST_F(TutorialManagerTest, StepsOutOfOrderOnlyHideTheHintBeforeThemselves) {
    tutorial->StartTutorial();
    tutorial->ClickToAdd();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Bools(), (std::vector<bool>{false, true, false}));
}

TEST_F(TutorialManagerTest, EndIsStoredAndHidesHandAndPanelButNotTheHint) {
    tutorial->StartTutorial();
    tutorial->TapToSpeed();
    // The key must be absent until the end, so the 1 read below can only come from EndTutorial.
    EXPECT_FALSE(engine->prefs().HasKey("isTutorialEnd"));
    tutorial->EndTutorial();
    EXPECT_EQ(engine->prefs().GetInt("isTutorialEnd", 0), 1);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(hints[1]->activeSelf()) << "the hint stays set; it is hidden with its panel";
}

TEST_F(TutorialManagerTest, StepsWithoutAuthoredObjectsChangeOnlyTheirState) {
    // Its hand, panel, animator and hints are never assigned, so each call has to get through
    // without them and still mark its step as done.
    auto* bare = engine->ActiveScene().CreateGameObject("Bare")->AddComponent<TutorialManager>();
    engine->RunFrame();
    bare->StartTutorial();
    bare->TapToSpeed();
    bare->ClickToAdd();
    bare->DragToMerge();
    bare->EndTutorial();
    EXPECT_TRUE(bare->isTapWorked && bare->isClickWorked && bare->isDragWorked);
    // These are the fixture's hints. The bare tutorial has no reference to them, so they stay as
    // hidden as SetUp left them.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
