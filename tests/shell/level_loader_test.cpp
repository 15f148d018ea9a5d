// Tests for the level loader: the scene for the overall level number among the active scenes,
// no load when prevented or when no scene is active, and the authoring status lines.
#include "shell/level_loader.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "shell/save_system.h"
#include "tests/fixtures/test_assets.h"

namespace Reusable::Managers {
namespace {

// Runs the loader against scenes that are empty, so the name of the active scene is the whole
// result. SceneAfterEntry stores a level number, builds a loader in the entry scene, runs a frame
// and returns where the engine ended up. The fixture's names and flags serve as the loader's
// assets, and a test changes them before the loader is built.
class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"entry", "A", "B", "C"}) {
            engine.RegisterScene(name, [](platform::Scene&) {});
        }
        engine.SetBuildList({"entry", "A", "B", "C"});
        engine.LoadSceneNow("entry");
    }

    // The entry scene: a save system, then the loader, which loads on creation unless prevented.
    std::string SceneAfterEntry(int level, std::vector<bool> flags, bool prevent = false) {
        // The number has to be stored before the save system is created, because the loader's
        // choice follows from it.
        engine.prefs().SetInt("CURRENT_LEVEL", level);
        active.items = std::move(flags);
        // Creation steps wait for EndBuild, so the fields set after AddComponent, above all
        // preventLoadOnAwake, are in place when the loader wakes.
        engine.BeginBuild();
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("loader");
        go->AddComponent<Reusable::Save::SaveSystem>();
        auto* loader = go->AddComponent<LevelLoader>();
        loader->preventLoadOnAwake = prevent;
        loader->sceneNames = AssetOf(names);
        loader->sceneActiveStatus = AssetOf(active);
        engine.EndBuild();
        // A load requested during creation is carried out by this frame.
        engine.RunFrame();
        return engine.ActiveScene().name();
    }

    platform::Engine engine;
    // AssetOf refers to these objects themselves, so they are members and outlive the call that
    // builds the loader.
    GameData::StringList names{{"A", "B", "C"}};
    GameData::BooleanList active;
};

TEST_F(LevelLoaderTest, EveryActiveSceneIsPlayedInTurnStartingWithTheSecond) {
    const struct {
        int level;
        // With three active scenes the index is the level number modulo 3: level 1 gives index 1,
        // "B"; level 3 gives index 0, "A"; level 4 is back at "B".
        const char* scene;
    } cases[] = {{1, "B"}, {2, "C"}, {3, "A"}, {4, "B"}};
    for (const auto& c : cases) {
        // The previous case left the engine in another scene, and the next loader has to be built
        // in the entry scene again.
        engine.LoadSceneNow("entry");
        EXPECT_EQ(SceneAfterEntry(c.level, {true, true, true}), c.scene) << "level " << c.level;
    }
}

TEST_F(LevelLoaderTest, InactiveScenesAreSkipped) {
    EXPECT_EQ(SceneAfterEntry(1, {true, false, true}), "B");
    engine.LoadSceneNow("entry");
    EXPECT_EQ(SceneAfterEntry(2, {true, false, true}), "A");
}

TEST_F(LevelLoaderTest, OneSceneServesEveryLevel) {
    names.items = {"A"};
    // With one scene, any number modulo 1 is 0, so "A" is the only possible choice.
    for (int level : {1, 2, 7}) {
        engine.LoadSceneNow("entry");
        EXPECT_EQ(SceneAfterEntry(level, {true}), "A") << "level " << level;
    }
}

TEST_F(LevelLoaderTest, PreventedLoaderStaysInItsScene) {
    EXPECT_EQ(SceneAfterEntry(1, {true, true, true}, /*prevent=*/true), "entry");
}

TEST_F(LevelLoaderTest, NoActiveSceneIsReportedAndLoadsNothing) {
    platform::LogCapture log;
    EXPECT_EQ(SceneAfterEntry(1, {false, false, false}), "entry");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(LevelLoaderTest, SceneStatusListsEveryNameOrWhatIsMissing) {
    engine.BeginBuild();
    LevelLoader* loader = engine.ActiveScene().CreateGameObject("l")->AddComponent<LevelLoader>();
    // The loader has no assets yet, so it must not try to load when the build ends.
    loader->preventLoadOnAwake = true;
    engine.EndBuild();
    {
        platform::LogCapture log;
        loader->PrintSceneStatus();
        EXPECT_TRUE(
            log.Contains("Please create and assign a String List Asset to Scene Names variable!"));
    }
    GameData::StringList empty;
    // An assigned but empty list is a separate case from an unassigned one and gets its own
    // message.
    loader->sceneNames = AssetOf(empty);
    {
        platform::LogCapture log;
        loader->PrintSceneStatus();
        EXPECT_TRUE(log.Contains("Scene name list is empty! Open asset and write scene names!"));
    }
    // Two flags face three names. "C" has no flag of its own and is expected to be listed as
    // inactive.
    active.items = {true, false};
    loader->sceneNames = AssetOf(names);
    loader->sceneActiveStatus = AssetOf(active);
    platform::LogCapture log;
    loader->PrintSceneStatus();
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].text, "A: Active");
    EXPECT_EQ(log.Entries()[1].text, "B: Inactive");
    EXPECT_EQ(log.Entries()[2].text, "C: Inactive");
}

}  // namespace
}  // namespace Reusable::Managers
