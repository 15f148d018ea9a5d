// The run of one level: level content prepared on creation (the run events keep the subscribers
// of other objects and none of the previous scene), the run started by the first touch only,
// ended once by LevelEnd with the result reported to the level flow, the touch hint shown 0.3 s
// after start, and the two upgrade moments relayed.
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/claim_tap_target.h"
#include "core/high_score_controller.h"
#include "persistence/save_data.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "tests/fixtures/run_scene.h"

namespace {

using testing_run::RunScene;
using testing_run::RunSceneOptions;

// Records the run events as "<event>:<value>" in the order they arrive.
struct RunEventLog {
    std::vector<std::string> calls;
    void Subscribe() {
        GameManager::OnGameStart.Add([this](bool v) { Note("start", v); });
        GameManager::OnMovement.Add([this](bool v) { Note("move", v); });
        GameManager::OnAttack.Add([this](bool v) { Note("attack", v); });
    }
    void Note(const char* what, bool v) {
        // A true flag is written as 1 and a false one as 0, so the first touch gives "start:1" and
        // the end of the level "start:0".
        calls.push_back(std::string(what) + ":" + (v ? "1" : "0"));
    }
};

// Records the level flow reports.
struct FlowLog {
    std::vector<std::string> calls;
    void Subscribe(Reusable::Actions::GameFlowActions& flow) {
        flow.onLevelCompleted.Add([this](Reusable::Managers::LevelType t) {
            // The level type is logged by its numeric value, so "completed:0" stands for the type
            // whose value is 0.
            calls.push_back("completed:" + std::to_string(static_cast<int>(t)));
        });
        flow.onLevelFailed.Add([this] { calls.push_back("failed"); });
    }
};

class GameManagerTest : public ::testing::Test {
protected:
    // Each test starts with a default scene that is built but not loaded. A test that needs other
    // options calls Rebuild again before it loads.
    void SetUp() override { Rebuild({}); }
    void Rebuild(RunSceneOptions options) {
        // The old scene must go first: the assignment below would build the new RunScene while the
        // old one was still alive, and destroy the old one only afterwards.
        owned.reset();
        owned = std::make_unique<RunScene>(std::move(options));
    }
    // The logs subscribe after the scene has settled, so they hold only what the test itself
    // causes and can be compared as whole lists.
    void LoadWithLogs() {
        scene().LoadAndSettle();
        events.Subscribe();
        flowLog.Subscribe(*scene().flow);
    }

    std::unique_ptr<RunScene> owned;
    RunScene& scene() { return *owned; }
    RunEventLog events;
    FlowLog flowLog;
};

TEST_F(GameManagerTest, CreationStepCopiesTheChosenLevelTemplateAndActivatesIt) {
    // With the template inactive, an active copy can only come from the creation step switching it
    // on.
    Rebuild(RunSceneOptions{.levelTemplateActive = false});
    scene().Load();
    platform::GameObject* copy = scene().engine.ActiveScene().Find("Track(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    // currentLevelObject refers to the template the copy was made from, not to the copy in the
    // scene.
    EXPECT_EQ(scene().gameManager->currentLevelObject.Get(), scene().levelTemplate);
}

TEST_F(GameManagerTest, LevelIndexOutsideTheTemplateListIsReportedAndCreatesNothing) {
    Rebuild(RunSceneOptions{.levelIndex = 3});
    // The capture has to exist before Load, because the message is written during the creation
    // step.
    platform::LogCapture log;
    scene().Load();
    EXPECT_TRUE(log.Contains("levels has no template at index 3"));
    EXPECT_EQ(scene().engine.ActiveScene().Find("Track(Clone)"), nullptr);
}

// Hears the three run events from its own creation step on, as a component that wakes before
// the manager does; counts what it heard in `heard`, which outlives it.
class RunEventListener : public platform::Component {
public:
    // Must be set before the first run event arrives, since Heard writes through it without a null
    // check.
    int* heard = nullptr;
    void Awake() override {
        GameManager::OnGameStart.Add(this, &RunEventListener::Heard);
        GameManager::OnMovement.Add(this, &RunEventListener::Heard);
        GameManager::OnAttack.Add(this, &RunEventListener::Heard);
    }
    // The flag is ignored, so a start and an end would count alike: one tap adds 3, one for each
    // event.
    void Heard(bool) { ++*heard; }
};

RunEventListener* AddListener(platform::Scene& scene, int& heard) {
    platform::GameObject* object = scene.CreateGameObject("Listener");
    // The object stays inactive while the component is added, so heard is already set when
    // activation lets Awake subscribe.
    object->SetActive(false);
    auto* listener = object->AddComponent<RunEventListener>();
    listener->heard = &heard;
    object->SetActive(true);
    return listener;
}

// Subscribers that are not the previous scene's: a kept object's component and a handler of the
// program (the run's level results subscribe so) both hear the run this manager starts.
TEST_F(GameManagerTest, SubscribersOfOtherObjectsSurviveTheManagersCreation) {
    int kept = 0;
    RunEventListener* listener = AddListener(scene().engine.ActiveScene(), kept);
    scene().engine.DontDestroyOnLoad(listener->gameObject());
    int program = 0;
    // The id is kept because the handler refers to a local of this test while the event is static.
    // Without the Remove at the end, a later run would call into a variable that no longer exists.
    const platform::ListenerId id = GameManager::OnAttack.Add([&program](bool) { ++program; });
    scene().LoadAndSettle();
    scene().Tap();
    EXPECT_EQ(kept, 3) << "the kept object's component heard the three run events";
    EXPECT_EQ(program, 1);
    GameManager::OnAttack.Remove(id);
}

// The previous scene's subscribers go with their scene: the next scene's run reaches none of
// them (a call into one would be a call into a destroyed component).
TEST_F(GameManagerTest, CreationStepLeavesNoSubscriberOfThePreviousScene) {
    scene().LoadAndSettle();
    // The baseline is what one settled scene subscribes by itself. With n such subscribers the
    // count goes n, n + 1 with the listener, and back to n after the second load.
    const std::size_t ownSubscribers = GameManager::OnMovement.Count();
    int stale = 0;
    AddListener(scene().engine.ActiveScene(), stale);
    // Proves that the listener really subscribed; otherwise the checks after the reload would pass
    // without showing anything.
    ASSERT_EQ(GameManager::OnMovement.Count(), ownSubscribers + 1);
    scene().LoadAndSettle();
    EXPECT_EQ(GameManager::OnMovement.Count(), ownSubscribers);
    scene().Tap();
    EXPECT_EQ(stale, 0);
    EXPECT_TRUE(scene().movement->IsMovementOpen())
        << "subscribers of this scene's start steps stay";
}

TEST_F(GameManagerTest, CreationStepKillsTweensOfThePreviousLevelWithoutCompletingThem) {
    bool completed = false;
    platform::Tween leftover = platform::Tweens::Float(0, 1, 5, [](float) {});
    // A finished tween is inactive too, so the completion flag is what tells a killed tween from
    // one that was run to its end.
    leftover.OnComplete([&completed] { completed = true; });
    scene().Load();
    EXPECT_FALSE(leftover.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(GameManagerTest, CreationStepSwitchesMultiTouchOff) {
    // Switched on first, so that the false read after Load is the work of the creation step and
    // not a default.
    scene().engine.input().SetMultiTouchEnabled(true);
    scene().Load();
    EXPECT_FALSE(scene().engine.input().multiTouchEnabled());
}

TEST_F(GameManagerTest, RunStartsOnceOnRepeatedTouches) {
    LoadWithLogs();
    scene().Tap();
    scene().Tap();
    EXPECT_TRUE(scene().gameManager->isGameStarted);
    // Comparing the whole list checks the order of the events and also that the second tap added
    // none.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"start:1", "move:1", "attack:1"}));
}

TEST_F(GameManagerTest, FingerLiftAloneDoesNotStartTheRun) {
    LoadWithLogs();
    scene().inputManager->TouchUp();
    EXPECT_FALSE(scene().gameManager->isGameStarted);
    EXPECT_TRUE(events.calls.empty());
}

TEST_F(GameManagerTest, LevelEndRaisesFalseOnceInOrderAndKeepsTheFirstResult) {
    LoadWithLogs();
    scene().Tap();
    // Drops the three events of the start, leaving only those raised by LevelEnd.
    events.calls.clear();
    scene().gameManager->LevelEnd(true);
    // The second call contradicts the first on purpose: if it were accepted, "failed" would follow
    // "completed:0" and the three false events would appear twice.
    scene().gameManager->LevelEnd(false);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"start:0", "move:0", "attack:0"}));
    EXPECT_EQ(flowLog.calls, (std::vector<std::string>{"completed:0"}));
    EXPECT_FALSE(scene().gameManager->isGameStarted);
    EXPECT_TRUE(scene().gameManager->isGameFinished);
}

TEST_F(GameManagerTest, LostLevelIsReportedAsFailed) {
    LoadWithLogs();
    scene().Tap();
    scene().gameManager->LevelEnd(false);
    EXPECT_EQ(flowLog.calls, (std::vector<std::string>{"failed"}));
}

// Ending a level that never started still raises the three false events. The tap afterwards adds
// no true ones, because a finished level can't be started.
TEST_F(GameManagerTest, LevelEndBeforeTheRunFinishesTheLevelAndTouchesNoLongerStartIt) {
    LoadWithLogs();
    scene().gameManager->LevelEnd(true);
    scene().Tap();
    EXPECT_FALSE(scene().gameManager->isGameStarted);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"start:0", "move:0", "attack:0"}));
}

TEST_F(GameManagerTest, TouchHintAppearsThreeTenthsOfASecondAfterStartWithOrWithoutTouch) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        // The second pass needs a new scene, as the hint is already showing at the end of the
        // first.
        Rebuild({});
        scene().Load();
        scene().engine.RunFrame();  // start step: the hint is scheduled now
        if (touch)
            scene().PointerDown();
        // The two waits bracket the delay: at 0.25 s the hint is still hidden, and 0.05 s more
        // makes the full 0.3 s.
        scene().engine.RunSeconds(0.25);
        EXPECT_FALSE(scene().touchImage->activeSelf());
        scene().engine.RunSeconds(0.05);
        EXPECT_TRUE(scene().touchImage->activeSelf());
    }
}

TEST_F(GameManagerTest, PurchaseMomentsRaiseTheirOwnEvents) {
    scene().LoadAndSettle();
    std::vector<std::string> raised;
    scene().gameManager->OnClickPowerButton.Add([&raised] { raised.push_back("power"); });
    scene().gameManager->OnClickEvolveButton.Add([&raised] { raised.push_back("evolve"); });
    scene().gameManager->TriggerPowerButton();
    scene().gameManager->TriggerEvolveButton();
    EXPECT_EQ(raised, (std::vector<std::string>{"power", "evolve"}));
}

TEST_F(GameManagerTest, DuplicateManagerLeavesTheLevelAndTheRunEventsAlone) {
    scene().LoadAndSettle();
    events.Subscribe();
    platform::GameObject* extra = scene().engine.ActiveScene().CreateGameObject("Second");
    auto* duplicate = extra->AddComponent<GameManager>();
    // The duplicate gets the same templates, so a level copy made by it in the next frame would be
    // counted below.
    duplicate->levels = scene().gameManager->levels;
    scene().engine.RunFrame();
    EXPECT_EQ(GameManager::Instance(), scene().gameManager);
    int copies = 0;
    // The comparison adds 1 for each object with the copy's name and 0 for the others.
    for (const auto& o : scene().engine.ActiveScene().objects())
        copies += o->name() == "Track(Clone)";
    EXPECT_EQ(copies, 1);
    scene().Tap();
    EXPECT_EQ(events.calls, (std::vector<std::string>{"start:1", "move:1", "attack:1"}));
}

// ---------------------------------------------------------------- the end of the road

// Stands in for the end-road builder, which lives above the run core.
class StandInCreator : public platform::Component {};

// Stands in for the result panel: counts the claim steps a tap opens.
class StandInPanel : public platform::Component, public ClaimTapTarget {
public:
    bool tapOpen = false;
    int opened = 0;
    bool IsTapOpen() const override { return tapOpen; }
    // Counts even while tapOpen is false, so a caller that skips IsTapOpen shows up in the total.
    void OpenClaimUI() override { ++opened; }
};

// Adds the end road to the run scene. With the builder at z 100, the distance a win can record is
// the runner's z minus 100, without its sign.
class GameManagerEndTest : public GameManagerTest {
protected:
    // The builder's stand-in at z 100 and the marker registered, then the run started.
    void PlaceEndRoad(bool withCreator, bool withMarker) {
        LoadWithLogs();
        platform::Scene& s = scene().engine.ActiveScene();
        if (withCreator) {
            creator = s.CreateGameObject("EndRoad")->AddComponent<StandInCreator>();
            creator->transform()->SetPosition({0, 0, 100});
            scene().gameManager->SetCurrentEndGameCreator(creator);
        }
        if (withMarker)
            s.CreateGameObject("Marker")->AddComponent<HighScoreController>();
        // The marker registers in its start step, which needs this frame; only then does the tap
        // start the run.
        scene().engine.RunFrame();
        scene().Tap();
    }
    void RunnerAt(float z) { scene().rig->transform()->SetPosition({0, 0, z}); }

    // Set only when PlaceEndRoad is asked for a builder.
    StandInCreator* creator = nullptr;
};

TEST_F(GameManagerEndTest, AWinPassesTheDistanceFromTheEndRoadStartToTheRunnerToTheMarker) {
    // 137.5 gives 37.5 and 92 gives 8, so a runner short of the builder still yields a positive
    // distance. The second pass also relies on Rebuild leaving no stored best, because 8 would not
    // replace 37.5.
    for (float runnerZ : {137.5f, 92.0f}) {
        SCOPED_TRACE(runnerZ);
        Rebuild({});
        PlaceEndRoad(true, true);
        ASSERT_NE(scene().gameManager->CurrentHighScore(), nullptr);
        RunnerAt(runnerZ);
        scene().gameManager->LevelEnd(true);
        EXPECT_FLOAT_EQ(Reusable::Save::SaveData::HighScore(), std::abs(runnerZ - 100));
    }
}

TEST_F(GameManagerEndTest, ALostLevelOrALevelWithoutBuilderOrMarkerRecordsNothing) {
    struct Case {
        bool creator;
        bool marker;
        bool won;
    };
    // Each case lacks exactly one of the three conditions: the win, the builder, the marker. With
    // all three, the runner at 140 would record 40.
    for (const Case& c :
         {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.creator) + std::to_string(c.marker) + std::to_string(c.won));
        Rebuild({});
        PlaceEndRoad(c.creator, c.marker);
        RunnerAt(140);
        scene().gameManager->LevelEnd(c.won);
        EXPECT_FLOAT_EQ(Reusable::Save::SaveData::HighScore(), 0);
    }
}

TEST_F(GameManagerEndTest, TheRegisteredBuilderReadsAsAbsentOnceItIsGone) {
    PlaceEndRoad(true, false);
    EXPECT_EQ(scene().gameManager->CurrentEndGameCreator<StandInCreator>(), creator);
    platform::Destroy(creator->gameObject());
    // The frame lets the destruction take effect before the manager is asked again.
    scene().engine.RunFrame();
    EXPECT_EQ(scene().gameManager->CurrentEndGameCreator<StandInCreator>(), nullptr);
    RunnerAt(140);
    // LevelEnd has to run through although the builder it was given has been destroyed.
    scene().gameManager->LevelEnd(true);
    EXPECT_FLOAT_EQ(Reusable::Save::SaveData::HighScore(), 0);
}

TEST_F(GameManagerTest, ATapAfterTheEndOpensTheClaimStepOnlyWhileThePanelWaitsForIt) {
    LoadWithLogs();
    auto* panel =
        scene().engine.ActiveScene().CreateGameObject("Victory")->AddComponent<StandInPanel>();
    // The manager receives only the panel's object and has to reach the claim interface through
    // it.
    scene().gameManager->VictoryPanel = panel->gameObject();
    // Open already before the run, so the zero count shows that the starting tap is not passed on
    // even to a waiting panel.
    panel->tapOpen = true;
    scene().Tap();
    EXPECT_EQ(panel->opened, 0) << "the tap that starts the run";
    scene().gameManager->LevelEnd(true);
    panel->tapOpen = false;
    scene().Tap();
    EXPECT_EQ(panel->opened, 0) << "the panel is not waiting yet";
    panel->tapOpen = true;
    scene().Tap();
    scene().Tap();
    EXPECT_EQ(panel->opened, 2);
}

}  // namespace
