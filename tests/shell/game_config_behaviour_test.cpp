// The scene-wide settings holders: SettingsManager sets the target frame rate on creation, and
// both register as the scene's singleton; a second copy goes at the end of the frame. The
// holder's upgrade configuration loads from content, the shipped one included.
#include "shell/game_config_behaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "shell/register_types.h"
#include "tests/fixtures/memory_content.h"
#include "tests/fixtures/temp_data_dir.h"

namespace {

// Covers two scene singletons and the path by which one of them gets its upgrade configuration.
// The singleton tests add components to a bare engine and look at Instance and at what survives
// the frame. The configuration tests go through the content library instead: a test puts a
// configuration into the in-memory source, LoadedConfig loads the game and the scene that refers
// to it, and the result is read from the holder. The configuration must therefore be in the source
// before LoadedConfig is called.
TEST(SettingsManagerTest, CreationSetsTheTargetFrameRateAndRegisters) {
    platform::Engine engine;
    // A different rate is set first, so the 300 below can only come from adding the component.
    engine.SetTargetFrameRate(60);
    auto* settings =
        engine.ActiveScene().CreateGameObject("settings")->AddComponent<SettingsManager>();
    EXPECT_EQ(engine.targetFrameRate(), 300);
    EXPECT_EQ(SettingsManager::Instance(), settings);
}

TEST(GameConfigBehaviourTest, TheFirstHolderStaysAndADuplicateObjectIsDestroyed) {
    platform::Engine engine;
    auto* first = engine.ActiveScene().CreateGameObject("a")->AddComponent<GameConfigBehaviour>();
    platform::GameObject* second = engine.ActiveScene().CreateGameObject("b");
    second->AddComponent<GameConfigBehaviour>();
    // The reference is taken while the object is alive, because the raw pointer cannot be tested
    // once the object is destroyed. It turns false when the whole object goes, not just the
    // component.
    platform::Ref<platform::GameObject> secondRef(second);
    engine.RunFrame();
    EXPECT_EQ(GameConfigBehaviour::Instance(), first);
    EXPECT_FALSE(secondRef);
}

// A scene with one holder whose upgradeConfig names an asset by path; the tests store their
// configuration under that same path.
constexpr const char* kHolderScene = R"({"objects": [
  {"name": "GameConfigBehaviour", "components": [{"type": "GameConfigBehaviour",
    "upgradeConfig": {"asset": "data/config/upgrade_config.json"}}]}]})";

class UpgradeConfigContentTest : public ::testing::Test, public MemoryContent {
protected:
    void SetUp() override {
        // Types are registered before anything loads, so the type names in the scene and the asset
        // can be resolved.
        RegisterShellTypes(registry);
        // The scene name listed here matches the file scenes/Upgrades.json and the name passed to
        // LoadSceneNow.
        source.Set("build.json", R"({"scenes": ["Upgrades"]})");
        source.Set("scenes/Upgrades.json", kHolderScene);
    }

    // The holder's configuration once the scene is loaded; null when nothing loaded.
    const GameData::UpgradeConfig* LoadedConfig() {
        // A fault in any content file ends here with null, before a scene is loaded; the reasons
        // are then in library.Errors().
        if (!library.LoadGame())
            return nullptr;
        engine.LoadSceneNow("Upgrades");
        GameConfigBehaviour* holder = GameConfigBehaviour::Instance();
        return holder != nullptr ? holder->upgradeConfig.Get() : nullptr;
    }
};

TEST_F(UpgradeConfigContentTest, TheHolderCarriesEveryAuthoredField) {
    // The eight values all differ, so two swapped fields would be noticed. 1.5 and 0.25 are exact
    // in binary, which makes the plain equality checks on floats valid.
    source.Set("data/config/upgrade_config.json", R"({"type": "GameData.UpgradeConfig",
        "addMemberUpgradeInitialPrice": 100, "addMemberUpgradePriceIncrease": 50,
        "addMemberUpgradeIncreaseValue": 1.5, "addMemberUpgradeMaxLevel": 5,
        "incomeUpgradeInitialPrice": 80, "incomeUpgradePriceIncrease": 40,
        "incomeIncrease": 0.25, "incomeUpgradeMaxLevel": 7})");
    const GameData::UpgradeConfig* config = LoadedConfig();
    // The first load error becomes the failure message; the emptiness check keeps the index valid
    // when null has another cause.
    ASSERT_NE(config, nullptr) << (library.Errors().empty() ? "" : library.Errors()[0]);
    EXPECT_EQ(config->addMemberUpgradeInitialPrice, 100);
    EXPECT_EQ(config->addMemberUpgradePriceIncrease, 50);
    EXPECT_EQ(config->addMemberUpgradeIncreaseValue, 1.5f);
    EXPECT_EQ(config->addMemberUpgradeMaxLevel, 5);
    EXPECT_EQ(config->incomeUpgradeInitialPrice, 80);
    EXPECT_EQ(config->incomeUpgradePriceIncrease, 40);
    EXPECT_EQ(config->incomeIncrease, 0.25f);
    EXPECT_EQ(config->incomeUpgradeMaxLevel, 7);
}

TEST_F(UpgradeConfigContentTest, AFractionalPriceIsReportedWithFileAndField) {
    // 80.5 must be refused for a whole-number field rather than cut to 80. The other fields are
    // left out, yet the first error must still name this one.
    source.Set("data/config/upgrade_config.json",
               R"({"type": "GameData.UpgradeConfig", "incomeUpgradeInitialPrice": 80.5})");
    EXPECT_EQ(LoadedConfig(), nullptr);
    ASSERT_FALSE(library.Errors().empty());
    const std::string& fault = library.Errors()[0];
    EXPECT_NE(fault.find("data/config/upgrade_config.json"), std::string::npos) << fault;
    EXPECT_NE(fault.find("incomeUpgradeInitialPrice"), std::string::npos) << fault;
}

// The shipped asset: every upgrade starts buyable at a positive price that rises per level.
TEST_F(UpgradeConfigContentTest, TheShippedConfigurationLoadsWithPlayableValues) {
    // The real file is read from disk, relative to the fixtures directory, and stored under the
    // path the holder scene expects.
    source.Set(
        "data/config/upgrade_config.json",
        TempDataDir::Read(WINGRUN_FIXTURES "/../../content/data/config/upgrade_config.json"));
    const GameData::UpgradeConfig* config = LoadedConfig();
    ASSERT_NE(config, nullptr) << (library.Errors().empty() ? "" : library.Errors()[0]);
    // Only lower bounds are checked, so prices and steps can be retuned without changing this
    // test.
    EXPECT_GT(config->addMemberUpgradeInitialPrice, 0);
    EXPECT_GT(config->addMemberUpgradePriceIncrease, 0);
    EXPECT_GT(config->addMemberUpgradeIncreaseValue, 0.0f);
    EXPECT_GE(config->addMemberUpgradeMaxLevel, 1);
    EXPECT_GT(config->incomeUpgradeInitialPrice, 0);
    EXPECT_GT(config->incomeUpgradePriceIncrease, 0);
    EXPECT_GT(config->incomeIncrease, 0.0f);
    EXPECT_GE(config->incomeUpgradeMaxLevel, 1);
}

}  // namespace
