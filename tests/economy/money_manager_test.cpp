// Tests for MoneyManager: earning times the income upgrade, spending, the stored balance as the
// one balance (across restarts and other writers), the run's earnings, the reset, the developer
// key (which also re-checks the upgrade buttons) and the three money texts.
#include "economy/money_manager.h"

#include <gtest/gtest.h>

#include "economy/incremental_button.h"
#include "economy/incremental_manager.h"
#include "persistence/save_data.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/economy/upgrade_items.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace {

// Scene building is kept apart from SetUp so that a test can call engine.Restart() and then
// CreateScene() to play the next launch over the same data directory. The money and label pointers
// belong to the old scene after a restart and must not be used until CreateScene() has replaced
// them.
class MoneyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        income._name = "Income";
        income._callName = "income";
        // Starting at 1 and growing by 1 per level makes the income value equal to the stored
        // level: level 2 gives 2, level 3 gives 3. With no stored level the value is 1, so in most
        // tests a gain arrives unmultiplied.
        income.InitialValue = 1;
        income._increaseValuePerLevel = 1;
        CreateScene();
    }

    // An upgrade model with the income item, and the money manager, started.
    void CreateScene() {
        platform::GameObject* go = engine->ActiveScene().CreateGameObject("economy");
        // The income upgrade sits at its role in the list.
        go->AddComponent<IncrementalManager>()->incrementalList = {AssetOf(range), AssetOf(rate),
                                                                   AssetOf(income)};
        money = go->AddComponent<MoneyManager>();
        label = engine->ActiveScene().CreateGameObject("label")->AddComponent<platform::Text>();
        money->moneyText = label;
        // One frame lets both components start. The manager has then written its first text, so
        // tests can compare the label without running another frame.
        engine->RunFrame();
    }

    // Declared before the engine because the engine is built from its path, and because members
    // are destroyed in reverse order, which keeps the directory alive until the engine is gone.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    // This item and the next only fill the first two places of the list, so that income lands at
    // index 2.
    IncrementalItem range = Item("Fire Range", "range", 0, 0, 0, 0);
    IncrementalItem rate = Item("Fire Rate", "rate", 0, 0, 0, 0);
    IncrementalItem income;
    MoneyManager* money = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(MoneyManagerTest, FreshInstallHasNoMoney) {
    EXPECT_EQ(money->GetCurrentMoney(), 0.0f);
    EXPECT_EQ(label->text, "0.0");
    EXPECT_EQ(MoneyManager::Instance(), money);
}

TEST_F(MoneyManagerTest, EarningIsMultipliedByIncomeAndStoredAtOnce) {
    // The level goes straight into the store after the manager has started, so the gain passes
    // only if the income is looked up when money is earned: 10 * 2 = 20.
    engine->prefs().SetFloat("IncomeLevel", 2);  // income value 2
    money->IncreaseMoney(10);
    EXPECT_EQ(money->GetCurrentMoney(), 20.0f);
    EXPECT_EQ(money->inGameMoney, 20.0f);
    // The fallback of -1 cannot be mistaken for a balance, so a key that was not written fails
    // here.
    EXPECT_EQ(engine->prefs().GetFloat("money", -1), 20.0f);
    EXPECT_EQ(label->text, "20.0");
}

TEST_F(MoneyManagerTest, SpendingSubtractsUnchangedAndMayGoNegative) {
    engine->prefs().SetFloat("IncomeLevel", 3);
    money->IncreaseMoney(10);
    // The gain gives 10 * 3 = 30 and spending takes the plain 50, not 50 * 3, which leaves -20.
    // The balance is not clamped at zero.
    money->DecreaseMoney(50);
    EXPECT_EQ(money->GetCurrentMoney(), -20.0f);
    EXPECT_EQ(money->inGameMoney, 30.0f) << "spending does not lower the run's earnings";
    EXPECT_EQ(label->text, "-20.0");
}

TEST_F(MoneyManagerTest, BalanceSurvivesARestartButTheRunsEarningsStartAtZero) {
    money->IncreaseMoney(1500);
    engine.Restart();
    CreateScene();
    EXPECT_EQ(money->GetCurrentMoney(), 1500.0f);
    EXPECT_EQ(money->inGameMoney, 0.0f);
    EXPECT_EQ(label->text, "1.5K");
}

TEST_F(MoneyManagerTest, ResetThenRestartShowsZero) {
    money->IncreaseMoney(70);
    money->ResetMoney();
    // The reset removes the key instead of storing a zero, so the zero after the restart comes
    // from the default for a missing balance.
    EXPECT_FALSE(engine->prefs().HasKey("money"));
    engine.Restart();
    CreateScene();
    EXPECT_EQ(money->GetCurrentMoney(), 0.0f);
}

TEST_F(MoneyManagerTest, CollectedAndSetMoneyChangeTheBalanceButNotTheLabel) {
    money->MoneyCollected(25);
    EXPECT_EQ(money->GetCurrentMoney(), 25.0f);
    money->SetCurrentMoney(7);
    EXPECT_EQ(money->GetCurrentMoney(), 7.0f);
    EXPECT_EQ(label->text, "0.0");
    // This call is what brings the label up to date; the two setters above leave it at the text
    // from the start.
    money->UpdateCurrentMoney();
    EXPECT_EQ(label->text, "7.0");
}

// With an authored count time the label counts up over it instead of jumping; an earning in
// the middle of a count goes on from what the label shows, and a purchase shows the balance at
// once.
TEST_F(MoneyManagerTest, TheLabelCountsUpToTheBalanceOverTheAuthoredTime) {
    money->rollSeconds = 0.5f;
    money->IncreaseMoney(10);
    EXPECT_EQ(money->GetCurrentMoney(), 10.0f) << "the balance itself changes at once";
    EXPECT_EQ(label->text, "0.0");
    // Half of the 0.5 s count. Only the bounds are checked, so the test does not fix the shape of
    // the curve.
    engine->RunSeconds(0.25);
    const float halfway = money->ShownMoney();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 10.0f);
    money->IncreaseMoney(10);
    engine->RunFrame();
    EXPECT_GE(money->ShownMoney(), halfway) << "never counts down";
    // Longer than the whole 0.5 s, so the second count has ended and the shown value must equal
    // the balance exactly.
    engine->RunSeconds(0.6);
    EXPECT_EQ(money->ShownMoney(), 20.0f);
    EXPECT_EQ(label->text, "20.0");

    // The gain starts a count from 20 towards 30, and the purchase cuts it off at 30 - 5 = 25. A
    // count left running would overwrite that text in a later frame, which the wait below would
    // reveal.
    money->IncreaseMoney(10);
    money->DecreaseMoney(5);
    EXPECT_EQ(label->text, "25.0") << "spending shows the balance at once";
    engine->RunSeconds(0.6);
    EXPECT_EQ(label->text, "25.0") << "the stopped count does not come back";
}

// The stored balance is the only one: what another writer of the store (the upgrade manager,
// the developer tools) put there is what the next gain adds to and what a reset clears.
TEST_F(MoneyManagerTest, EveryWriterOfTheStoredBalanceChangesTheOneBalance) {
    // Writes the store without going through the manager. A manager holding its own copy of the
    // balance would still answer 0 here and would store 10 instead of 510 after the next gain.
    Reusable::Save::SaveData::SetMoneyValue(500);
    EXPECT_EQ(money->GetCurrentMoney(), 500.0f);
    money->IncreaseMoney(10);
    EXPECT_EQ(money->GetCurrentMoney(), 510.0f);
    money->MoneyCollected(5);
    money->DecreaseMoney(15);
    EXPECT_EQ(money->GetCurrentMoney(), 500.0f);
    money->ResetMoney();
    // If the reset had cleared only the store or only a cached value, the old 500 would come back
    // with this gain.
    money->IncreaseMoney(1);
    EXPECT_EQ(money->GetCurrentMoney(), 1.0f);
}

TEST_F(MoneyManagerTest, HoldingTheCheatKeyEarnsEveryFrame) {
    engine->scriptedInput().keys[static_cast<int>(platform::Key::A)] = true;
    engine->RunFrames(2);
    engine->scriptedInput().keys[static_cast<int>(platform::Key::A)] = false;
    // A frame with the key released must add nothing: two held frames at 10,000,000 each give the
    // 20,000,000 expected below. Float holds that number exactly, so an exact comparison works.
    engine->RunFrame();
    EXPECT_EQ(money->GetCurrentMoney(), 20000000.0f);
    EXPECT_EQ(label->text, "20.00M");
}

TEST_F(MoneyManagerTest, ThePanelPulsesUpAndBackLinearly) {
    platform::GameObject* panel = engine->ActiveScene().CreateGameObject("panel");
    money->moneyUIPanel = panel;
    // The pulse takes 0.5 s up to 1.2 and 0.5 s back, so a linear one passes 1.1 at 0.25 s and
    // again at 0.75 s. Each of the first three checks reads another axis, which shows that all
    // three are scaled.
    money->ScaleUpMoneyUI();
    engine->RunSeconds(0.25);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.1f, 0.01f);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(panel->transform()->localScale().y, 1.2f, 0.01f);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(panel->transform()->localScale().z, 1.1f, 0.01f);
    engine->RunSeconds(0.3);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(MoneyManagerTest, ASecondLiveManagerRemovesOnlyItself) {
    platform::GameObject* other = engine->ActiveScene().CreateGameObject("second");
    other->AddComponent<MoneyManager>();
    engine->RunFrame();
    EXPECT_EQ(MoneyManager::Instance(), money);
    // Only the component goes; the object that carried it is still there to be asked.
    EXPECT_EQ(other->GetComponent<MoneyManager>(), nullptr);
}

TEST(MoneyTextTest, ConvertersUseTheirThresholdsAndFormats) {
    // The unit is chosen from the raw value before rounding. So 999.96 stays below the thousand
    // step and prints as 1000.0 rather than 1.0K, and 999999 prints as 1000.0K rather than 1.00M.
    // The last column drops trailing zeros instead of using a fixed number of decimals.
    const struct {
        float value;
        const char* shortText;
        const char* dollarText;
        const char* digitless;
    } cases[] = {
        {0, "0.0", "$ 0.00", "0"},
        {0.5f, "0.5", "$ 0.50", "0.5"},
        {-3, "-3.0", "$ -3.00", "-3"},
        {50, "50.0", "$ 50.0", "50"},
        {999, "999.0", "$ 999.0", "999"},
        {999.96f, "1000.0", "$ 1000.0", "999.96"},
        {1000, "1.0K", "$ 1.0K", "1K"},
        {1500, "1.5K", "$ 1.5K", "1.5K"},
        {999999, "1000.0K", "$ 1000.0K", "999.999K"},
        {1000000, "1.00M", "$ 1.00M", "1M"},
        {2345678, "2.35M", "$ 2.35M", "2.345678M"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyManager::MoneyConverter(c.value), c.shortText) << c.value;
        EXPECT_EQ(MoneyManager::MoneyConverterWithDollar(c.value), c.dollarText) << c.value;
        EXPECT_EQ(MoneyManager::DigitlessMoneyConverter(c.value), c.digitless) << c.value;
    }
}

// The developer shortcut's new balance reaches the upgrade buttons at once: a button that was
// out of reach becomes interactable without any purchase or other re-check.
TEST(MoneyCheatTest, TheCheatReChecksWhichUpgradeButtonsAreAffordable) {
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    IncrementalItem range;
    range._name = "Fire Range";
    range._callName = "range";
    range._initialPrice = 5000000;
    range._maxLevel = 10;
    IncrementalItem income;
    income._name = "Income";
    income._callName = "income";
    income.InitialValue = 1;
    income._initialPrice = 50000000;
    income._maxLevel = 10;
    platform::GameObject* go = engine->ActiveScene().CreateGameObject("economy");
    auto* upgrades = go->AddComponent<IncrementalManager>();
    const IncrementalItem rate = Item("Fire Rate", "rate", 0, 0, 500000000, 0);
    upgrades->incrementalList = {AssetOf(range), AssetOf(rate), AssetOf(income)};
    auto* money = go->AddComponent<MoneyManager>();
    std::vector<platform::Button*> clickable;
    // The buttons are added in the order of incrementalList, so index 0 of clickable is range and
    // index 2 is income.
    for (const char* name : {"range", "rate", "income"}) {
        platform::GameObject* b = engine->ActiveScene().CreateGameObject(name);
        clickable.push_back(b->AddComponent<platform::Button>());
        upgrades->incrementalButtons.emplace_back(b->AddComponent<IncrementalButton>());
    }
    engine->RunFrame();
    ASSERT_FALSE(clickable[0]->IsInteractable());
    ASSERT_FALSE(clickable[2]->IsInteractable());

    money->MoneyCheat();
    EXPECT_EQ(money->GetCurrentMoney(), 10000000.0f);
    EXPECT_TRUE(clickable[0]->IsInteractable()) << "5M is paid for now";
    EXPECT_FALSE(clickable[2]->IsInteractable()) << "50M is not";

    engine->scriptedInput().keys[static_cast<int>(platform::Key::A)] = true;
    // Four held frames add 40,000,000 to the 10,000,000 already there. The balance then equals the
    // income price exactly, so this also shows that an exact match counts as affordable.
    engine->RunFrames(4);
    EXPECT_EQ(money->GetCurrentMoney(), 50000000.0f);
    EXPECT_TRUE(clickable[2]->IsInteractable()) << "the held key re-checks on every frame";
}

}  // namespace
