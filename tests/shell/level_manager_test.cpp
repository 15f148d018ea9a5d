// Tests for the level managers: the content choice from the saved per-kind number (the main
// rule and the variant rule), test mode, the creation sequence (hook, LevelCreated, the start
// listener) and a won level's counters carrying the next scene to the next content.
#include "shell/level_manager.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "shell/game_flow_actions.h"
#include "shell/level_variant_managers.h"
#include "shell/save_system.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace Reusable::Managers {
namespace {

using Reusable::Actions::GameFlowActions;
using Reusable::Save::SaveSystem;
using Content = LevelContent;

// Ten first-play levels (index 0..9) and five repeat levels (index 100..104).
struct Contents {
    // The level data itself. The content lists below hold references into these two vectors, so a
    // Contents object has to outlive the managers that use its lists.
    std::vector<GameData::LevelType1> first, repeat;
    std::vector<Content> allLevels, repeatLevels;
    Contents() {
        for (int i = 0; i < 10; ++i) first.push_back({i});
        for (int i = 0; i < 5; ++i) repeat.push_back({100 + i});
        // Both data vectors are filled completely before references are taken, because a later
        // push_back could move the elements and leave the references dangling.
        for (const auto& c : first) allLevels.push_back(AssetOf(c));
        for (const auto& c : repeat) repeatLevels.push_back(AssetOf(c));
    }
};

// Up to 10 the number n picks index n - 1. Beyond that the repeats cycle by (n - 11) modulo 5: 11
// gives 100, 15 gives 104, 16 wraps to 100, and 27 gives 16 modulo 5 = 1, so 101.
TEST(ChooseLevelContentTest, MainRulePlaysAllLevelsThenCyclesTheRepeats) {
    const Contents c;
    const struct {
        int n;
        int levelIndex;
    } cases[] = {{1, 0}, {2, 1}, {10, 9}, {11, 100}, {15, 104}, {16, 100}, {27, 101}};
    for (const auto& k : cases) {
        Content chosen = ChooseLevelContent(k.n, true, c.allLevels, c.repeatLevels);
        ASSERT_TRUE(chosen) << k.n;
        EXPECT_EQ(chosen->levelIndex, k.levelIndex) << "level number " << k.n;
    }
}

// Without the shift by one, number 1 picks index 1 and index 0 is not reached by these numbers.
// From 10 on the repeats cycle by (n - 10) modulo 5: 10 gives 100, 14 gives 104 and 15 wraps to
// 100.
TEST(ChooseLevelContentTest, VariantRuleUsesTheNumberItself) {
    const Contents c;
    const struct {
        int n;
        int levelIndex;
    } cases[] = {{1, 1}, {9, 9}, {10, 100}, {11, 101}, {14, 104}, {15, 100}};
    for (const auto& k : cases) {
        Content chosen = ChooseLevelContent(k.n, false, c.allLevels, c.repeatLevels);
        ASSERT_TRUE(chosen) << k.n;
        EXPECT_EQ(chosen->levelIndex, k.levelIndex) << "level number " << k.n;
    }
}

TEST(ChooseLevelContentTest, NumbersBelowOneCountAsOne) {
    const Contents c;
    // Zero and negative numbers are raised to 1 first, which the main rule turns into index 0, so
    // no negative index arises.
    EXPECT_EQ(ChooseLevelContent(0, true, c.allLevels, c.repeatLevels)->levelIndex, 0);
    EXPECT_EQ(ChooseLevelContent(-5, true, c.allLevels, c.repeatLevels)->levelIndex, 0);
}

TEST(ChooseLevelContentTest, ListsTooShortAreReportedAndGiveTheLastContent) {
    const Contents c;
    platform::LogCapture log;
    // Number 12 needs a repeat level, but that list is empty, so the last first-play level, index
    // 9, is returned. With both lists empty there is nothing to fall back on and the result is
    // null. Each of the two calls logs one error.
    EXPECT_EQ(ChooseLevelContent(12, true, c.allLevels, {})->levelIndex, 9);
    EXPECT_FALSE(ChooseLevelContent(1, true, {}, {}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("level 12 has no content"));
}

// A level scene's flow objects, created in their execution order.
class LevelManagerTest : public ::testing::Test {
protected:
    // Builds the flow hub, the save system and the manager on one object, in that order, and fills
    // in the manager's fields before EndBuild lets creation proceed. It overwrites flow and save,
    // so after an engine restart a second call gives the test valid pointers again.
    LevelManager* CreateLevelScene(bool testMode = false) {
        platform::Scene& scene = engine->ActiveScene();
        engine->BeginBuild();
        platform::GameObject* go = scene.CreateGameObject("managers");
        flow = go->AddComponent<GameFlowActions>();
        save = go->AddComponent<SaveSystem>();
        // The manager raises LevelCreated during its creation, so the listener is added before the
        // manager exists. It records the content at that moment, to show that the choice was made
        // before the event.
        flow->onLevelCreated.Add([this] {
            ++createdRaised;
            chosenWhenCreated = LevelManager::Instance()->currentLevelType1Content;
        });
        LevelManager* manager = go->AddComponent<LevelManager>();
        manager->levelCreator = go->AddComponent<LevelCreator>();
        manager->allLevels = contents.allLevels;
        manager->repeatLevels = contents.repeatLevels;
        manager->testMode = testMode;
        // The test content is assigned even when test mode is off. Its index 42 occurs in neither
        // list, so picking it by mistake would show.
        manager->levelType1ToTest = AssetOf(testContent);
        engine->EndBuild();
        return manager;
    }

    TempDataDir dir;
    // The engine keeps its data in the directory above, so saved values outlast a restart within a
    // test.
    EngineOnDataDir engine{dir.path()};
    Contents contents;
    GameData::LevelType1 testContent{42};
    GameFlowActions* flow = nullptr;
    SaveSystem* save = nullptr;
    int createdRaised = 0;
    Content chosenWhenCreated;
};

TEST_F(LevelManagerTest, FreshInstallPlaysTheFirstLevelAndAnnouncesIt) {
    platform::LogCapture log;
    LevelManager* manager = CreateLevelScene();
    ASSERT_TRUE(manager->currentLevelType1Content);
    EXPECT_EQ(manager->currentLevelType1Content->levelIndex, 0);
    EXPECT_EQ(createdRaised, 1);
    // Equal contents mean that a LevelCreated listener can already rely on the manager's choice.
    EXPECT_EQ(chosenWhenCreated, manager->currentLevelType1Content);
    EXPECT_TRUE(log.Contains("LevelCreator.CreateLevel"));
    EXPECT_FALSE(manager->levelCompleted || manager->gameOver || manager->levelStarted);
}

TEST_F(LevelManagerTest, ContentFollowsTheSavedNumberOfItsKind) {
    // The two saved numbers differ on purpose: 12 leads to repeat index 101, while the overall
    // level 3 would lead to index 2.
    engine->prefs().SetInt("GAME_TYPE_0", 12);
    engine->prefs().SetInt("CURRENT_LEVEL", 3);
    LevelManager* manager = CreateLevelScene();
    EXPECT_EQ(manager->currentLevelType1Content->levelIndex, 101);
}

TEST_F(LevelManagerTest, TestModeIgnoresTheSavedNumber) {
    engine->prefs().SetInt("GAME_TYPE_0", 500);
    LevelManager* manager = CreateLevelScene(/*testMode=*/true);
    // Comparing addresses proves that the assigned asset itself is used. The saved 500 would have
    // given index 104.
    EXPECT_EQ(manager->currentLevelType1Content.Get(), &testContent);
}

TEST_F(LevelManagerTest, LevelStartedSetsTheFlagEveryTime) {
    LevelManager* manager = CreateLevelScene();
    int handlerCalls = 0;
    flow->onLevelStarted.Add([&] { ++handlerCalls; });
    flow->LevelStarted();
    EXPECT_TRUE(manager->levelStarted);
    // The flag is already set, but the hub must still pass the second event on to its listeners.
    flow->LevelStarted();
    EXPECT_EQ(handlerCalls, 2);
}

TEST_F(LevelManagerTest, AWonLevelMovesTheNextSceneToTheNextContent) {
    CreateLevelScene();
    flow->LevelCompleted(LevelType::LevelType_1);
    EXPECT_TRUE(LevelManager::Instance()->levelCompleted);

    // The pointers from the first scene are invalid after the restart. Only the stored counters
    // carry over, and they must now give overall level 2 and content index 1.
    engine.Restart();
    LevelManager* next = CreateLevelScene();
    EXPECT_EQ(save->currentLevel, 2);
    EXPECT_EQ(next->currentLevelType1Content->levelIndex, 1);
}

TEST(LevelVariantManagerTest, VariantsReadTheirKindAndUseTheVariantRule) {
    platform::Engine engine;
    // Number 10 separates the two rules: the variant rule gives repeat index 100, while the main
    // rule would give index 9.
    engine.prefs().SetInt("GAME_TYPE_1", 10);
    const Contents contents;
    engine.BeginBuild();
    platform::GameObject* go = engine.ActiveScene().CreateGameObject("managers");
    auto* flow = go->AddComponent<GameFlowActions>();
    go->AddComponent<SaveSystem>();
    int created = 0;
    flow->onLevelCreated.Add([&] { ++created; });
    auto* manager = go->AddComponent<Level2Manager>();
    // The kind decides which saved number is read: LevelType_2 goes with GAME_TYPE_1. It has to be
    // set before EndBuild, when the content is chosen.
    manager->levelType = LevelType::LevelType_2;
    manager->levelCreator = go->AddComponent<Level2Creator>();
    manager->allLevels = contents.allLevels;
    manager->repeatLevels = contents.repeatLevels;
    engine.EndBuild();

    ASSERT_TRUE(manager->currentLevelType1Content);
    EXPECT_EQ(manager->currentLevelType1Content->levelIndex, 100);
    EXPECT_EQ(created, 1);
    // The variant must be reachable through its own class's Instance, not only through the base
    // manager.
    EXPECT_EQ(Level2Manager::Instance(), manager);
}

}  // namespace
}  // namespace Reusable::Managers
