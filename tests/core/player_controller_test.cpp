// The runner's values: door additions kept within their ranges, the permanent upgrades added
// on top of the run values, and the switch into the final stage at the finish line.
#include "core/player_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "tests/fixtures/run_scene.h"
#include "tests/fixtures/test_assets.h"

namespace {

using testing_run::RunScene;
using testing_run::RunSceneTest;

// Feeds the player door values and upgrade items and reads back the run values, both as raw fields
// and through the getters that add the upgrades. Each door case holds the values before, the
// amount added and both values expected after, so a door that touches the wrong one fails too. The
// upgrade tests load the scene themselves and then add a model only where they need one.
struct DoorCase {
    DoorType door;
    float fireRange, fireRate, add;
    float expectedRange, expectedRate;
};

class PlayerControllerTest : public RunSceneTest<::testing::TestWithParam<DoorCase>> {};

TEST_P(PlayerControllerTest, DoorAdditionChangesOnlyItsValueWithinItsRange) {
    const DoorCase& c = GetParam();
    scene.player->fireRange = c.fireRange;
    scene.player->fireRate = c.fireRate;
    scene.player->AddDoorValue(c.door, c.add);
    EXPECT_FLOAT_EQ(scene.player->fireRange, c.expectedRange);
    EXPECT_FLOAT_EQ(scene.player->fireRate, c.expectedRate);
}

// Fire rate is kept within 0 to 3.5 and fire range within 0 to 35: 3 + 10 ends at 3.5, 1 - 5 at 0,
// and 30 + 10 at 35. The last case passes a door type outside the named ones, which must change
// neither value.
INSTANTIATE_TEST_SUITE_P(Doors, PlayerControllerTest,
                         ::testing::Values(DoorCase{DoorType::FireSpeed, 10, 3, 10, 10, 3.5f},
                                           DoorCase{DoorType::FireSpeed, 10, 1, -5, 10, 0},
                                           DoorCase{DoorType::FireSpeed, 10, 1, 0.5f, 10, 1.5f},
                                           DoorCase{DoorType::FireRange, 30, 1, 10, 35, 1},
                                           DoorCase{DoorType::FireRange, 5, 1, -10, 0, 1},
                                           DoorCase{DoorType::FireRange, 5, 1, 2.5f, 7.5f, 1},
                                           DoorCase{static_cast<DoorType>(7), 5, 1, 2, 5, 1}));

class PlayerUpgradeTest : public ::testing::Test {
protected:
    // Five upgrade items in the index order with the given start values.
    void AddUpgradeModel(const std::vector<float>& initialValues) {
        // The list position decides which value an item raises, so the order of initialValues
        // matters; the generated names only tell the items apart.
        auto* model = scene.engine.ActiveScene()
                          .CreateGameObject("Upgrades")
                          ->AddComponent<IncrementalManager>();
        int i = 0;
        for (float value : initialValues) {
            IncrementalItem item;
            item._name = "item" + std::to_string(i++);
            item.InitialValue = value;
            model->incrementalList.push_back(MakeAsset(item));
        }
    }
    RunScene scene;
};

TEST_F(PlayerUpgradeTest, ValuesAddThePermanentUpgradeOfTheirIndex) {
    scene.LoadAndSettle();
    // Index 0 adds to the range (10 + 4), index 1 to the rate (0 + 1.2) and index 4 to the power
    // (2 + 7). The 100 and 200 between them are large, so reading a wrong index would be plain to
    // see.
    AddUpgradeModel({4, 1.2f, 100, 200, 7});
    scene.player->fireRange = 10;
    scene.player->fireRate = 0;
    scene.player->power = 2;
    EXPECT_FLOAT_EQ(scene.player->FireRange(), 14);
    EXPECT_FLOAT_EQ(scene.player->FireRate(), 1.2f);
    EXPECT_FLOAT_EQ(scene.player->Power(), 9);
}

// With no model in the scene the getters must fall back to the plain fields instead of failing.
TEST_F(PlayerUpgradeTest, WithoutUpgradeModelTheRunValuesStand) {
    scene.LoadAndSettle();
    scene.player->fireRange = 10;
    scene.player->fireRate = 1;
    scene.player->power = 2;
    EXPECT_FLOAT_EQ(scene.player->FireRange(), 10);
    EXPECT_FLOAT_EQ(scene.player->FireRate(), 1);
    EXPECT_FLOAT_EQ(scene.player->Power(), 2);
}

TEST_F(PlayerUpgradeTest, EnteringTheFinalStageShowsItsCameraAndAppliesTheFinalLimits) {
    scene.LoadAndSettle();
    // No frame runs after this call, so the camera, the clamp state and the limits must all have
    // changed by the time it returns.
    scene.player->PlayerEnterFinalGame();
    EXPECT_TRUE(scene.finalCamera->activeSelf());
    EXPECT_EQ(scene.movement->clampSatate, MovementController::ClampSatate::FinalStage);
    EXPECT_EQ(scene.movement->currentClamp, (GameData::MovementData::XLimit{-4, 4}));
}

}  // namespace
