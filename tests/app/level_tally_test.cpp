// The run report's level tally: it counts each track piece's report hook and names each upgrade
// bought by the live upgrade model's item, counts nothing once it is gone, and starts again
// from nothing for a new level.
#include "app/level_tally.h"

#include <gtest/gtest.h>

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tests/fixtures/test_assets.h"
#include "track/door_type1_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"

namespace wingrun {
namespace {

TEST(LevelTallyTest, CountsEachHookAndNamesTheUpgradesBought) {
    platform::Engine engine;
    IncrementalItem power;
    power._name = "Power";
    auto* model =
        engine.ActiveScene().CreateGameObject("upgrades")->AddComponent<IncrementalManager>();
    model->incrementalList = {AssetOf(power)};

    LevelTally tally;
    DoorType1Controller::onDoorTaken.Invoke();
    DoorType1Controller::onDoorTaken.Invoke();
    SingleMoneyController::onMoneyPicked.Invoke();
    RunwayAirCraft::onJoinedConveyor.Invoke();
    RollFlagAirCraft::onFlagTorn.Invoke();
    RollFlag::onFlagCollected.Invoke();
    IncrementalManager::onUpgradeBought.Invoke(0, 3);
    IncrementalManager::onUpgradeBought.Invoke(7, 2);

    const TrackCounts& c = tally.counts();
    EXPECT_EQ(c.doorsPassed, 2);
    EXPECT_EQ(c.moneyPicked, 1);
    EXPECT_EQ(c.runwayAircraftJoined, 1);
    EXPECT_EQ(c.flagsTorn, 2) << "both kinds of flag roll count";
    ASSERT_EQ(c.upgradesBought.size(), 2u);
    EXPECT_EQ(c.upgradesBought[0].name, "Power");
    EXPECT_EQ(c.upgradesBought[0].level, 3.0f);
    EXPECT_EQ(c.upgradesBought[1].name, "upgrade 7") << "an index the model does not list";

    tally.Reset();
    EXPECT_EQ(tally.counts().doorsPassed, 0);
    EXPECT_TRUE(tally.counts().upgradesBought.empty());
}

TEST(LevelTallyTest, AGoneTallyLeavesNoHandlerOnTheHooks) {
    const std::size_t doors = DoorType1Controller::onDoorTaken.Count();
    const std::size_t upgrades = IncrementalManager::onUpgradeBought.Count();
    { LevelTally tally; }
    EXPECT_EQ(DoorType1Controller::onDoorTaken.Count(), doors);
    EXPECT_EQ(IncrementalManager::onUpgradeBought.Count(), upgrades);
    DoorType1Controller::onDoorTaken.Invoke();  // would reach the dead tally if one were left
}

}  // namespace
}  // namespace wingrun
