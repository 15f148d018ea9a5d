// Tests for the upgrade model: fresh-install values and prices, the linear formulas, lookups by
// call name, shared level keys, no cap at the highest level, persistence across a restart, and
// the manager's own singleton rule, which also decides who serves the run core's upgrade values.
#include "economy/incremental_manager.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace {

IncrementalItem Item(std::string name, std::string callName, float value, float valueStep,
                     float price, float priceStep, float maxLevel = 10) {
    IncrementalItem item;
    item._name = std::move(name);
    item._callName = std::move(callName);
    item.InitialValue = value;
    item._increaseValuePerLevel = valueStep;
    item._initialPrice = price;
    item._increasePricePerLevel = priceStep;
    item._maxLevel = maxLevel;
    return item;
}

class IncrementalManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager = CreateManager(); }

    IncrementalManager* CreateManager() {
        auto* m =
            engine->ActiveScene().CreateGameObject("upgrades")->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items) m->incrementalList.push_back(AssetOf(item));
        return m;
    }

    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    const std::vector<IncrementalItem> items = {
        Item("Fire Range", "range", 2, 0.5f, 50, 25),
        Item("Fire Rate", "rate", 0.5f, 0.25f, 100, 50),
        Item("Income", "income", 1, 0.1f, 80, 40),
        Item("Evolve", "evolve", 0, 20, 120, 60),
        Item("Power", "power", 3, 1, 150, 75),
    };
    IncrementalManager* manager = nullptr;
};

TEST_F(IncrementalManagerTest, FreshInstallHasLevelOneInitialValuesAndInitialPrices) {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        EXPECT_EQ(manager->GetLevel(i), 1.0f) << i;
        EXPECT_EQ(manager->GetValue(i), items[i].InitialValue) << i;
        EXPECT_EQ(manager->PriceCalculateFunction(i), items[i].InitialPrice()) << i;
    }
    EXPECT_EQ(IncrementalManager::instance(), manager);
}

TEST_F(IncrementalManagerTest, ValueAndPriceAreLinearInTheStoredLevel) {
    engine->prefs().SetFloat("Fire RateLevel", 3);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRate), 3.0f);
    EXPECT_EQ(manager->GetValue(IncrementalIndex::FireRate), 1.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRate), 200.0f);
}

TEST_F(IncrementalManagerTest, LookupsByCallNameUseThatItem) {
    engine->prefs().SetFloat("PowerLevel", 4);
    EXPECT_EQ(manager->GetLevel("power"), 4.0f);
    EXPECT_EQ(manager->GetValue("power"), 6.0f);
    EXPECT_EQ(manager->GetValue("income"), 1.0f);
}

TEST_F(IncrementalManagerTest, RaisesAreStoredUnderTheNameAndReadFresh) {
    manager->IncreaseLevel(IncrementalIndex::Income);
    manager->IncreaseLevel(IncrementalIndex::Income);
    EXPECT_EQ(engine->prefs().GetFloat("IncomeLevel", 0), 3.0f);
    EXPECT_FLOAT_EQ(manager->GetValue("income"), 1.2f);
    manager->SetLevel(IncrementalIndex::Power, 7);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::Power), 7.0f);
}

TEST_F(IncrementalManagerTest, LevelsPastTheMaximumKeepGrowing) {
    manager->SetLevel(IncrementalIndex::FireRange, 10);
    manager->IncreaseLevel(IncrementalIndex::FireRange);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRange), 11.0f);
    EXPECT_EQ(manager->GetValue(IncrementalIndex::FireRange), 7.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRange), 300.0f);
}

TEST_F(IncrementalManagerTest, AFractionalStoredLevelIsUsedUnchanged) {
    engine->prefs().SetFloat("EvolveLevel", 2.5f);
    EXPECT_EQ(manager->GetValue(IncrementalIndex::Evolve), 30.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::Evolve), 210.0f);
}

TEST_F(IncrementalManagerTest, LevelsSurviveARestart) {
    manager->IncreaseLevel(IncrementalIndex::Power);
    manager->IncreaseLevel(IncrementalIndex::FireRate);
    manager->IncreaseLevel(IncrementalIndex::FireRate);
    engine.Restart();
    manager = CreateManager();
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::Power), 2.0f);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRate), 3.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRate), 200.0f);
    EXPECT_EQ(manager->GetValue(IncrementalIndex::Power), 4.0f);
}

TEST_F(IncrementalManagerTest, ASecondLiveManagerRemovesOnlyItself) {
    platform::GameObject* other = engine->ActiveScene().CreateGameObject("second");
    other->AddComponent<IncrementalManager>();
    engine->RunFrame();
    EXPECT_EQ(IncrementalManager::instance(), manager);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(other->GetComponent<IncrementalManager>(), nullptr);
}

TEST_F(IncrementalManagerTest, TheNextScenesManagerTakesOverFromADestroyedOne) {
    platform::Destroy(manager->gameObject());
    engine->RunFrame();
    EXPECT_EQ(IncrementalManager::instance(), nullptr);
    EXPECT_EQ(UpgradeValues::Live(), nullptr);
    IncrementalManager* next = CreateManager();
    EXPECT_EQ(IncrementalManager::instance(), next);
    EXPECT_EQ(UpgradeValues::Live(), next);
}

// The run core reads the upgrades through UpgradeValues: the manager that stays serves it, a
// duplicate never does, and the value step is the item's, whatever its level.
TEST_F(IncrementalManagerTest, TheKeptManagerServesTheRunCoresUpgradeValues) {
    ASSERT_EQ(UpgradeValues::Live(), manager);
    engine->prefs().SetFloat("EvolveLevel", 5);
    EXPECT_EQ(UpgradeValues::Live()->GetValue(IncrementalIndex::Evolve), 80.0f);
    EXPECT_EQ(UpgradeValues::Live()->GetValueStep(IncrementalIndex::Evolve), 20.0f);
    EXPECT_EQ(UpgradeValues::Live()->GetValueStep(99), 0.0f);

    engine->ActiveScene().CreateGameObject("second")->AddComponent<IncrementalManager>();
    engine->RunFrame();
    EXPECT_EQ(UpgradeValues::Live(), manager);
}

TEST(IncrementalManagerListTest, SharedCallNamesUseTheFirstItemAndSharedNamesShareALevel) {
    platform::Engine engine;
    const IncrementalItem first = Item("Alpha", "twin", 1, 1, 10, 10);
    const IncrementalItem second = Item("Alpha", "twin", 100, 50, 10, 10);
    auto* m = engine.ActiveScene().CreateGameObject("m")->AddComponent<IncrementalManager>();
    m->incrementalList = {AssetOf(first), AssetOf(second)};
    m->IncreaseLevel(0);
    EXPECT_EQ(m->GetLevel(1), 2.0f) << "one stored level for both items";
    EXPECT_EQ(m->GetValue("twin"), 2.0f);
    EXPECT_EQ(m->GetValue(1), 150.0f);
}

TEST(IncrementalManagerListTest, UnknownIndexOrCallNameIsReportedNotACrash) {
    platform::Engine engine;
    auto* m = engine.ActiveScene().CreateGameObject("m")->AddComponent<IncrementalManager>();
    platform::LogCapture log;
    EXPECT_EQ(m->GetValue(3), 0.0f);
    EXPECT_EQ(m->GetLevel("income"), 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("\"income\""));
}

}  // namespace
