// Tests for the content registration of the level flow (with the persistence, stats and
// upgrade model types it sits on): an authored level scene whose managers are listed against
// their execution order still wakes in the order the flow needs, and reads its data assets.
#include "shell/register_types.h"

#include <gtest/gtest.h>

#include "economy/incremental_manager.h"
#include "economy/register_types.h"
#include "persistence/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/frame/register_types.h"
#include "platform/services/prefs.h"
#include "shell/level_loader.h"
#include "shell/level_manager.h"
#include "shell/save_system.h"
#include "stats/register_types.h"
#include "stats/stats.h"
#include "tests/fixtures/memory_content.h"

namespace Reusable::Managers {
namespace {

// File order: the level manager first and the flow hub last, the reverse of their wake order.
constexpr const char* kGameScene = R"({"objects": [
  {"id": "level", "name": "LevelManager", "components": [
    {"type": "Reusable.Managers.LevelManager", "levelCreator": {"ref": "level"},
     "levelType": "LevelType_1",
     "allLevels": [{"asset": "data/level_a.json"}, {"asset": "data/level_b.json"}],
     "repeatLevels": [{"asset": "data/level_c.json"}]},
    {"type": "Reusable.Managers.LevelCreator"}]},
  {"name": "Loader", "components": [
    {"type": "Reusable.Managers.LevelLoader", "preventLoadOnAwake": true,
     "sceneNames": {"asset": "data/scene_names.json"},
     "sceneActiveStatus": {"asset": "data/scene_flags.json"}}]},
  {"name": "Upgrades", "components": [
    {"type": "IncrementalManager", "incrementalList": [{"asset": "data/income.json"}]},
    {"type": "MoneyManager"}]},
  {"name": "Runner", "components": [
    {"type": "Dev.Scripts.Saving.SaveableEntity", "uniqueIdentifier": "runner"},
    {"type": "Dev.Scripts.StatSystem.Stats", "progression": {"asset": "data/progression.json"},
     "id": "runner-stats"}]},
  {"name": "Save", "components": [
    {"type": "Reusable.Save.SaveSystem"}, {"type": "Dev.Scripts.Saving.SavingSystem"}]},
  {"name": "Flow", "components": [{"type": "Reusable.Actions.GameFlowActions"}]}
]})";

// Registers the types and places a small game in the in-memory source, but loads nothing. A test
// can therefore look at the registry alone, or set preferences first and then load the library and
// the scene.
class LevelFlowContentTest : public ::testing::Test, public MemoryContent {
protected:
    void SetUp() override {
        // The engine's types first, as the game registers them: shell fields name materials.
        platform::RegisterPlatformTypes(registry);
        RegisterPersistenceTypes(registry);
        RegisterStatsTypes(registry);
        RegisterEconomyTypes(registry);
        RegisterShellTypes(registry);
        // The scene name ties three places together: this list, the path scenes/Game.json and the
        // LoadSceneNow call in the test.
        source.Set("build.json", R"({"scenes": ["Game"]})");
        source.Set("scenes/Game.json", kGameScene);
        for (const char* level : {"a", "b", "c"}) {
            // The letter gives the index: a is 0, b is 1 and c is 2. Each level asset thus carries
            // a different levelIndex, by which a test can tell which one was chosen.
            const int index = level[0] - 'a';
            source.Set(
                std::string("data/level_") + level + ".json",
                R"({"type": "GameData.LevelType1", "levelIndex": )" + std::to_string(index) + "}");
        }
        // The scene's loader refers to this list and to the flags below by path, so both have to
        // exist under exactly these names; each holds one item.
        source.Set("data/scene_names.json",
                   R"({"type": "GameData.StringList", "items": ["Game"]})");
        source.Set("data/scene_flags.json", R"({"type": "GameData.BooleanList", "items": [true]})");
        // The test looks this item up by its _callName, and reads InitialValue and _initialPrice
        // back as the value and price before any upgrade.
        source.Set("data/income.json", R"({"type": "IncrementalItem", "_name": "Income",
            "_callName": "income", "InitialValue": 1.5, "_increaseValuePerLevel": 0.5,
            "_maxLevel": 20, "_initialPrice": 100, "_increasePricePerLevel": 25})");
        // The first entry of levels is the value expected of a runner without saved upgrades, and
        // the number of entries, 6, is the expected maximum level.
        source.Set("data/progression.json", R"({"type": "Dev.Scripts.StatSystem.Progression",
            "progressionData": [{"stat": "Evolve", "levels": [10, 20, 30, 40, 50, 60],
                                 "upgradeCosts": [100, 200, 300, 400, 500, 600]}]})");
    }
};

// Level2Manager and Level3Manager do not occur in kGameScene, so this lookup is what covers them
// here. LevelCreator and SaveableEntity are not looked up; they are used by the scene in the next
// test.
TEST_F(LevelFlowContentTest, RegistrationIsComplete) {
    EXPECT_TRUE(registry.Problems().empty());
    for (const char* name : {"Reusable.Managers.LevelManager", "Reusable.Managers.Level2Manager",
                             "Reusable.Managers.Level3Manager", "Reusable.Managers.LevelLoader",
                             "Reusable.Actions.GameFlowActions", "Reusable.Save.SaveSystem",
                             "Dev.Scripts.Saving.SavingSystem", "Dev.Scripts.StatSystem.Stats",
                             "IncrementalManager", "MoneyManager"}) {
        EXPECT_NE(registry.FindComponent(name), nullptr) << name;
    }
}

TEST_F(LevelFlowContentTest, AnAuthoredLevelSceneChoosesItsContentFromTheSavedNumber) {
    // Has to be set before the scene is loaded, since the save system reads its counters when it
    // is created.
    engine.prefs().SetInt("GAME_TYPE_0", 4);
    // The library has to be loaded before the scene is asked for by name. On failure the first
    // error is printed, and the check for an empty list keeps the index valid.
    ASSERT_TRUE(library.LoadGame()) << (library.Errors().empty() ? "" : library.Errors()[0]);
    engine.LoadSceneNow("Game");

    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->currentLevelType1Content);
    // Number 4 lies past the two entries of allLevels, so the manager turns to repeatLevels, whose
    // single entry is level_c with levelIndex 2. This also proves the wake order: the manager is
    // listed first in the file, yet it could not have chosen by number 4 before the save system
    // had read it.
    EXPECT_EQ(manager->currentLevelType1Content->levelIndex, 2) << "number 4: repeatLevels[0]";
    // Entry 0 of the list belongs to the key GAME_TYPE_0 set above.
    EXPECT_EQ(Reusable::Save::SaveSystem::Instance()->currentLevelsForEachGameType[0], 4);
    EXPECT_NE(LevelLoader::Instance(), nullptr);

    auto* stats = engine.ActiveScene().FindObjectOfType<Dev::Scripts::StatSystem::Stats>();
    ASSERT_NE(stats, nullptr);
    // Nothing was saved for the runner, so the stat stands at the first entry of its levels, 10.
    EXPECT_EQ(stats->GetStat(Dev::Scripts::StatSystem::Stat::Evolve), 10.0f);
    EXPECT_EQ(stats->GetStatMaxLevel(Dev::Scripts::StatSystem::Stat::Evolve), 6);
    ASSERT_NE(IncrementalManager::instance(), nullptr);
    // The lookup uses "income", the _callName, and not the display name "Income". The price below
    // is asked for by position in incrementalList instead, where 0 is the same item.
    EXPECT_EQ(IncrementalManager::instance()->GetValue("income"), 1.5f);
    EXPECT_EQ(IncrementalManager::instance()->PriceCalculateFunction(0), 100.0f);
}

}  // namespace
}  // namespace Reusable::Managers
