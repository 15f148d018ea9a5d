// The reward operations: each tags its source, raises its counter of the offers record (stored
// at once) and announces the new value; the dual rewards hide the dual-shot button and raise
// both dual events each time; the start-up events hand listeners the saved counters 0.05 s
// after start; the strong vacuum relabels the fire-rate button after its waits; a new
// controller empties the reward events; a second one removes itself.
#include "offers/reward_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "economy/incremental_button.h"
#include "economy/incremental_manager.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_graphic.h"
#include "tests/economy/upgrade_items.h"
#include "tests/fixtures/test_assets.h"
#include "tests/offers/offer_scene.h"

namespace {

using namespace testing_offers;

class RewardControllerTest : public ::testing::Test {
protected:
    // Stores the record, loads the level and runs its first frame. A test adds its event handlers
    // after this call, since the controller created here empties the reward events and would drop
    // earlier ones.
    void Load(rs::RewardedData record = {}) {
        scene = std::make_unique<OfferScene>(Options([&](OfferSceneOptions& o) {
            o.record = record;
            o.canShowRw = false;
        }));
        scene->Load();
        // Taken only now, as the manager is created by the scene load.
        manager = rs::RewardedDataManager::Instance();
        dualButton = scene->engine.ActiveScene().CreateGameObject("DualShot");
        scene->rewards->DualShotButton = dualButton;
    }
    // Reads the record back from the preference store instead of the manager's copy, so a counter
    // raised only in memory fails the test.
    rs::RewardedData Stored() const {
        std::string error;
        return rs::RewardedDataFromJson(
                   PreferenceStore::GetString(rs::RewardedDataManager::kPrefKey), error)
            .value();
    }

    // Created by Load, because the record has to be in the options before the scene is built. The
    // two pointers below refer to objects of this scene and must not be used after it is replaced.
    std::unique_ptr<OfferScene> scene;
    rs::RewardedDataManager* manager = nullptr;
    platform::GameObject* dualButton = nullptr;
};

TEST_F(RewardControllerTest, CloudLevelRewardStoresAndAnnouncesTheNewLevel) {
    rs::RewardedData record;
    record.cloudLevelIndex = 2;
    Load(record);
    std::vector<float> heard;
    rs::RewardController::CollectTubeUpgradeAction.Add([&](float v) { heard.push_back(v); });
    // Opened after Load, so the 3 looked for below cannot come from a line logged while the scene
    // started.
    platform::LogCapture log;
    scene->rewards->UpgradeCloudLevelReward();
    EXPECT_EQ(Stored().cloudLevelIndex, 3);
    EXPECT_EQ(heard, std::vector<float>{3.0f});
    EXPECT_TRUE(log.Contains("3"));
    EXPECT_EQ(scene->rewards->AdSource(), "upgradeCloudLevels");
}

struct CounterCase {
    const char* name;
    // The reward and its counter are held as member pointers, so one test body serves each pair:
    // it calls the one and compares the other.
    void (rs::RewardController::*reward)();
    int rs::RewardedData::*field;
    const char* source;
};

class RewardCounterTest : public RewardControllerTest,
                          public ::testing::WithParamInterface<CounterCase> {};

TEST_P(RewardCounterTest, RaisesItsCounterByOneAndStoresTheRecord) {
    const CounterCase& c = GetParam();
    rs::RewardedData record;
    // Starts from 4 rather than 0, so a reward that sets the counter to 1 instead of adding to it
    // is caught.
    record.*c.field = 4;
    Load(record);
    (scene->rewards->*c.reward)();
    rs::RewardedData expected = record;
    expected.*c.field = 5;
    // The whole record is compared: with 4 raised to 5 in one field, a change to any other counter
    // fails as well. The next line asks the same of the copy in memory.
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(manager->rewardedData, expected);
    EXPECT_EQ(scene->rewards->AdSource(), c.source);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardCounterTest,
    ::testing::Values(CounterCase{"NewMachine", &rs::RewardController::NewVacuumMachineReward,
                                  &rs::RewardedData::machineIndex, "newVacuumMachine"},
                      CounterCase{"LargerPools", &rs::RewardController::LargerPools,
                                  &rs::RewardedData::largerPoolIndex, "largerPoolReward"},
                      CounterCase{"Gloves", &rs::RewardController::UpgradeGlovesReward,
                                  &rs::RewardedData::glovesIndex, "upgradeGloves"},
                      CounterCase{"DualMachine", &rs::RewardController::UpgradeDualVacuumMachine,
                                  &rs::RewardedData::endGameGunIndex, "UpgradeDualVacuumMachine"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RewardControllerTest, LargerPoolsAndNewMachineAnnounceTheirRewards) {
    Load();
    std::vector<int> pools;
    int machines = 0;
    rs::RewardController::JellyUpgradeAction.Add([&](int v) { pools.push_back(v); });
    rs::RewardController::OnNewMachineAction.Add([&] { ++machines; });
    scene->rewards->LargerPools();
    scene->rewards->LargerPools();
    scene->rewards->NewVacuumMachineReward();
    // Each call announces the total so far and not the step: from an empty record, two calls give
    // 1 and then 2.
    EXPECT_EQ(pools, (std::vector<int>{1, 2}));
    EXPECT_EQ(machines, 1);
}

TEST_F(RewardControllerTest, DualRewardsHideTheButtonAndRaiseBothEventsEachTime) {
    Load();
    int watched = 0, doubles = 0;
    rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Add([&] { ++watched; });
    rs::RewardController::DoubleShoot.Add([&] { ++doubles; });
    scene->rewards->DualRainReward();
    EXPECT_EQ(scene->rewards->AdSource(), "dualRain");
    // The button is already hidden by the first call, and both events must still be raised again.
    scene->rewards->DualRainReward();
    EXPECT_FALSE(dualButton->activeSelf());
    scene->rewards->DualVacuumReward();
    EXPECT_EQ(scene->rewards->AdSource(), "dualVacuum");
    // Two dual-rain calls and one dual-vacuum call.
    EXPECT_EQ(watched, 3);
    EXPECT_EQ(doubles, 3);
    EXPECT_EQ(Stored(), rs::RewardedData{}) << "the dual rewards count nothing";
}

// The developer keys act on the frame they go down, once per press.
TEST_F(RewardControllerTest, KeysZAndXGiveTheMachineAndTheDualShotOncePerPress) {
    Load();
    int machines = 0, doubles = 0;
    rs::RewardController::OnNewMachineAction.Add([&] { ++machines; });
    rs::RewardController::DoubleShoot.Add([&] { ++doubles; });
    // A reference into the engine's scripted input, so a key stays down over the frames until it
    // is set to false here.
    auto& keys = scene->engine.scriptedInput().keys;
    keys[static_cast<int>(platform::Key::Z)] = true;
    scene->engine.RunFrames(3);  // held: one press
    keys[static_cast<int>(platform::Key::Z)] = false;
    keys[static_cast<int>(platform::Key::X)] = true;
    scene->engine.RunFrame();
    keys[static_cast<int>(platform::Key::X)] = false;
    scene->engine.RunFrame();
    EXPECT_EQ(machines, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_FALSE(dualButton->activeSelf());
}

TEST_F(RewardControllerTest, StartUpEventsHandTheSavedCountersAfterTheirWait) {
    rs::RewardedData record;
    record.largerPoolIndex = 6;
    record.cloudLevelIndex = 2;
    // Built by hand instead of through Load, which would run the first frame before this test
    // could add its handlers.
    scene = std::make_unique<OfferScene>(Options([&](OfferSceneOptions& o) {
        o.record = record;
        o.canShowRw = false;
    }));
    PreferenceStore::SetString(rs::RewardedDataManager::kPrefKey, rs::ToJson(record));
    std::vector<int> pools;
    std::vector<float> clouds;
    scene->engine.LoadSceneNow("Level");
    // Subscribed after the controller's creation emptied the events, as a listener's start does.
    rs::RewardController::JellyUpgradeAction.Add([&](int v) { pools.push_back(v); });
    rs::RewardController::CollectTubeUpgradeAction.Add([&](float v) { clouds.push_back(v); });
    // Two frames are about 0.033 s, still short of the 0.05 s wait.
    scene->engine.RunFrames(2);
    EXPECT_TRUE(pools.empty());
    // Three more frames make five, about 0.083 s, which is past the wait. Each list must then hold
    // exactly one value, so a second announcement would fail too.
    scene->Run(0.05);
    EXPECT_EQ(pools, std::vector<int>{6});
    EXPECT_EQ(clouds, std::vector<float>{2.0f});
}

TEST_F(RewardControllerTest, NewControllerEmptiesTheRewardEvents) {
    int stale = 0;
    // Added before the scene exists. The events are static, so without the emptying these handlers
    // would still be called by the new controller.
    rs::RewardController::DoubleShoot.Add([&] { ++stale; });
    rs::RewardController::JellyUpgradeAction.Add([&](int) { ++stale; });
    Load();
    scene->rewards->DualVacuumReward();
    scene->rewards->LargerPools();
    // Long enough for the start-up events, which raise JellyUpgradeAction as well and would also
    // reach a handler left behind.
    scene->Run(0.1);
    EXPECT_EQ(stale, 0);
}

TEST_F(RewardControllerTest, SecondControllerRemovesOnlyItself) {
    Load();
    platform::GameObject* other = scene->engine.ActiveScene().CreateGameObject("Other");
    other->AddComponent<rs::RewardController>();
    // Gives the second controller a frame to be removed before its object is looked at.
    scene->engine.RunFrame();
    EXPECT_EQ(rs::RewardController::Instance(), scene->rewards);
    EXPECT_EQ(other->GetComponent<rs::RewardController>(), nullptr);
    // Only the component goes; the object it was added to, with whatever else it may carry, stays.
    EXPECT_TRUE(other->IsAlive());
}

// The source is tagged at once; the fire-rate button (index 1) is relabelled only after the
// reward's three waits, with whatever level is stored by then.
TEST_F(RewardControllerTest, StrongVacuumTagsItsSourceAtOnceAndRefreshesTheFireRateButtonLater) {
    Load();
    platform::Scene& level = scene->engine.ActiveScene();
    const IncrementalItem range = Item("Fire Range", "range", 0, 1, 10, 10);
    const IncrementalItem rate = Item("Fire Rate", "rate", 0, 1, 10, 10);
    auto* upgrades = level.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
    upgrades->incrementalList = {AssetOf(range), AssetOf(rate)};
    auto* button = level.CreateGameObject("RateButton")->AddComponent<IncrementalButton>();
    platform::GameObject* label = level.CreateGameObject("Level");
    auto* text = label->AddComponent<platform::Text>();
    button->LevelText = label;
    // Slot 0 is left empty so that the fire-rate button sits at index 1, in line with its item in
    // incrementalList.
    upgrades->incrementalButtons = {platform::Ref<IncrementalButton>(), button};
    // Lets the new objects start and the button write its first label, which the later checks
    // compare against.
    scene->Run(0.1);
    ASSERT_EQ(text->text, "Level 1");

    // Written straight to the store, so the label stays at Level 1 until something refreshes the
    // button. The key is the item's name followed by "Level".
    PreferenceStore::SetFloat("Fire RateLevel", 4);
    scene->rewards->StrongVacuumReward();
    EXPECT_EQ(scene->rewards->AdSource(), "strongVacuum");
    // Stops 0.1 s short of the third wait's end; the 0.2 s run further down then ends about 0.1 s
    // after it. The margins keep frame rounding from deciding the result.
    scene->Run(3 * rs::RewardController::kStrongVacuumStep - 0.1);
    EXPECT_EQ(text->text, "Level 1") << "not before the third wait";
    scene->Run(0.2);
    EXPECT_EQ(text->text, "Level 4");
}

TEST_F(RewardControllerTest, RewardWithoutARecordIsReportedAndAnnouncesNothing) {
    Load();
    platform::Destroy(manager);
    // The destroyed manager gets a frame to go away before the reward looks for it.
    scene->engine.RunFrame();
    int machines = 0;
    rs::RewardController::OnNewMachineAction.Add([&] { ++machines; });
    // Captured from here on, so the single error counted below is the reward's own and not one
    // from removing the manager.
    platform::LogCapture log;
    scene->rewards->NewVacuumMachineReward();
    EXPECT_EQ(machines, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

}  // namespace
