// Tests for SaveSystem: the level counters read on creation, raised and written at once on a
// win, surviving a restart, and the quit-time reset switch.
#include "shell/save_system.h"

#include <gtest/gtest.h>

#include "persistence/save_data.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "shell/game_flow_actions.h"
#include "tests/fixtures/temp_data_dir.h"

namespace Reusable::Save {
namespace {

using Reusable::Actions::GameFlowActions;
using Reusable::Managers::LevelType;

// Each test seeds the preference store, builds an object carrying the flow hub and the save
// system, raises wins through the hub, then compares the component's fields with the stored keys.
// Seeding has to come before CreateLevelScene, because the counters are read when the component is
// created. A restart keeps the stored data but needs a new CreateLevelScene call before the
// components are used again.
class SaveSystemTest : public ::testing::Test {
protected:
    // The flow hub first: the save system subscribes to it when enabled.
    SaveSystem* CreateLevelScene(bool resetSaveFile = false) {
        platform::GameObject* go = engine->ActiveScene().CreateGameObject("managers");
        flow = go->AddComponent<GameFlowActions>();
        SaveSystem* save = go->AddComponent<SaveSystem>();
        // Setting the switch after the component exists is early enough, since it takes effect at
        // quit.
        save->resetSaveFile = resetSaveFile;
        return save;
    }

    // Declared before the engine, which takes its path: members are built in this order and
    // destroyed in reverse, so the directory outlives the engine.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    // Null until CreateLevelScene runs, and replaced by each call.
    GameFlowActions* flow = nullptr;
};

TEST_F(SaveSystemTest, FreshInstallStartsEveryCounterAtOne) {
    SaveSystem* save = CreateLevelScene();
    EXPECT_EQ(save->currentLevel, 1);
    EXPECT_EQ(save->CurrentLevel(), 1);
    EXPECT_EQ(save->currentLevelsForEachGameType, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(save->levelCountIncreased);
}

TEST_F(SaveSystemTest, CountersAreReadPerKindFromTheirKeys) {
    engine->prefs().SetInt("CURRENT_LEVEL", 9);
    engine->prefs().SetInt("GAME_TYPE_0", 4);
    engine->prefs().SetInt("GAME_TYPE_2", 6);
    SaveSystem* save = CreateLevelScene();
    EXPECT_EQ(save->currentLevel, 9);
    // The unset middle key falls back to 1 without shifting its neighbours: the index in the list
    // is the number in the key.
    EXPECT_EQ(save->currentLevelsForEachGameType, (std::vector<int>{4, 1, 6}));
}

// Tampered counters (an overflow waiting to happen, no level, a negative one) read as level 1
// after one warning naming the key, and are put right in the store.
TEST_F(SaveSystemTest, CountersOutsideTheirRangeReadAsOneWithOneWarning) {
    // 1000001 and 0 lie one step outside the accepted range of 1 to 1000000, so they pin both
    // ends.
    for (const int stored : {2147483647, 1000001, 0, -5}) {
        SCOPED_TRACE(stored);
        engine->prefs().SetInt("CURRENT_LEVEL", stored);
        engine->prefs().SetInt("GAME_TYPE_1", stored);
        {
            // The capture starts after the seeding and ends with this block, so it holds the
            // messages of one creation only.
            platform::LogCapture log;
            SaveSystem* save = CreateLevelScene();
            EXPECT_EQ(save->currentLevel, 1);
            EXPECT_EQ(save->currentLevelsForEachGameType, (std::vector<int>{1, 1, 1}));
            // One warning for each bad key; the two unset kinds add none.
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
            EXPECT_TRUE(log.Contains("\"CURRENT_LEVEL\" holds " + std::to_string(stored)));
            EXPECT_TRUE(log.Contains("\"GAME_TYPE_1\" holds " + std::to_string(stored)));
        }
        EXPECT_EQ(engine->prefs().GetInt("CURRENT_LEVEL", 0), 1);
        engine.Restart();
    }
    engine->prefs().SetInt("CURRENT_LEVEL", 1000000);
    platform::LogCapture log;
    // The upper limit itself is accepted. The empty log also covers GAME_TYPE_1, left from the
    // loop: had its -5 not been replaced, it would warn again here.
    EXPECT_EQ(CreateLevelScene()->currentLevel, 1000000);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveSystemTest, WinIsCountedAndWrittenAtOnceAndSurvivesARestart) {
    SaveSystem* save = CreateLevelScene();
    // Kinds count from 1 but keys and list entries from 0, so LevelType_1 raises GAME_TYPE_0.
    flow->LevelCompleted(LevelType::LevelType_1);

    EXPECT_TRUE(save->levelCountIncreased);
    EXPECT_EQ(save->currentLevel, 2);
    // After a win the method gives the level just played, one below the raised counter: 2 - 1 = 1.
    EXPECT_EQ(save->CurrentLevel(), 1);
    EXPECT_EQ(save->currentLevelsForEachGameType[0], 1) << "the list keeps the value read";
    EXPECT_EQ(engine->prefs().GetInt("CURRENT_LEVEL", -1), 2);
    EXPECT_EQ(engine->prefs().GetInt("GAME_TYPE_0", -1), 2);
    // Reading a missing counter as 1 must not create its key.
    EXPECT_FALSE(engine->prefs().HasKey("GAME_TYPE_1"));

    engine.Restart();
    SaveSystem* next = CreateLevelScene();
    EXPECT_EQ(next->currentLevel, 2);
    EXPECT_EQ(next->currentLevelsForEachGameType, (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(next->levelCountIncreased);
}

TEST_F(SaveSystemTest, TwoWinsInOneSceneRaiseTheKindNumberOnlyOnce) {
    SaveSystem* save = CreateLevelScene();
    flow->LevelCompleted(LevelType::LevelType_1);
    flow->LevelCompleted(LevelType::LevelType_1);
    EXPECT_EQ(save->currentLevel, 3);
    // One is taken off however many wins were counted: 3 - 1 = 2.
    EXPECT_EQ(save->CurrentLevel(), 2);
    EXPECT_EQ(engine->prefs().GetInt("CURRENT_LEVEL", -1), 3);
    // The list entry stays at the 1 that was read, so the second win yields 1 + 1 = 2 again.
    EXPECT_EQ(engine->prefs().GetInt("GAME_TYPE_0", -1), 2);
}

TEST_F(SaveSystemTest, AWinOfAnotherKindRaisesThatKindsKey) {
    engine->prefs().SetInt("GAME_TYPE_2", 5);
    CreateLevelScene();
    flow->LevelCompleted(LevelType::LevelType_3);
    EXPECT_EQ(engine->prefs().GetInt("GAME_TYPE_2", -1), 6);
    EXPECT_FALSE(engine->prefs().HasKey("GAME_TYPE_0"));
}

TEST_F(SaveSystemTest, ADisabledSaveSystemDoesNotCountWins) {
    SaveSystem* save = CreateLevelScene();
    // Disabled only after creation, so the counters are already read and just the reaction to the
    // win is tested.
    save->SetEnabled(false);
    flow->LevelCompleted(LevelType::LevelType_1);
    EXPECT_EQ(save->currentLevel, 1);
    EXPECT_FALSE(engine->prefs().HasKey("CURRENT_LEVEL"));
}

TEST_F(SaveSystemTest, ResetSwitchWipesOnlyTheLevelCountersOnQuit) {
    engine->prefs().SetInt("CURRENT_LEVEL", 5);
    engine->prefs().SetInt("GAME_TYPE_0", 5);
    engine->prefs().SetInt("GAME_TYPE_1", 3);
    SaveData::SetMoneyValue(250);
    SaveData::SetHighScore(40);
    // This value shares the preference store with the counters, so clearing the whole store would
    // fail the last check.
    engine->prefs().SetFloat("Fire RateLevel", 3);
    CreateLevelScene(/*resetSaveFile=*/true);

    platform::LogCapture log;
    engine->NotifyQuit();
    EXPECT_TRUE(log.Contains("Reset save file successful!"));

    engine.Restart();
    SaveSystem* next = CreateLevelScene();
    EXPECT_EQ(next->currentLevel, 1);
    EXPECT_EQ(next->currentLevelsForEachGameType, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(SaveData::MoneyValue(), 250.0f);
    EXPECT_EQ(SaveData::HighScore(), 40.0f);
    EXPECT_EQ(engine->prefs().GetFloat("Fire RateLevel", 1), 3.0f);
}

TEST_F(SaveSystemTest, QuitWithoutTheResetSwitchKeepsTheCounters) {
    engine->prefs().SetInt("CURRENT_LEVEL", 5);
    CreateLevelScene();
    platform::LogCapture log;
    engine->NotifyQuit();
    EXPECT_FALSE(log.Contains("Reset save file successful!"));
    // The fallback of -1 tells a wiped key from a kept one.
    EXPECT_EQ(engine->prefs().GetInt("CURRENT_LEVEL", -1), 5);
}

}  // namespace
}  // namespace Reusable::Save
