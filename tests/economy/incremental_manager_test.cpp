// Tests for the upgrade model: fresh-install values and prices, the linear formulas, lookups by
// call name, shared level keys, no cap at the highest level, persistence across a restart, and
// the manager's own singleton rule, which also decides who serves the run core's upgrade values.
// Then its buttons: labels at start, purchases (payment, level, relabelling, affordability of
// every button, haptic, the power and evolve events, the run report's hook), unaffordable and
// maxed buttons, the breathing and shrunk scales, the row on level 1 and at the run's start,
// and the advertisement variant with no advertisement service.
#include "economy/incremental_manager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "tests/economy/upgrade_items.h"
#include "tests/economy/upgrade_row_scene.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace {

// Tests the upgrade model on its own: a manager with five items and an engine whose preferences
// live in a temporary folder. No frame is run in SetUp, so the lookups have to work as soon as the
// component is added and its list filled. Levels are kept in the preferences, and value and price
// are worked out from them on each call, so tests may write a level straight into the preferences
// and then ask the manager.
class IncrementalManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager = CreateManager(); }

    // Adding the component already claims the singleton slot; the list is filled afterwards. Also
    // called again after a restart or a destroyed manager, always from the same items.
    IncrementalManager* CreateManager() {
        auto* m =
            engine->ActiveScene().CreateGameObject("upgrades")->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items) m->incrementalList.push_back(AssetOf(item));
        return m;
    }

    // Declared before the engine, which is constructed from its path and, by reverse destruction
    // order, is gone before the folder is.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    // The arguments are name, call name, initial value, value step, initial price and price step.
    // Both results follow initial + step * (level - 1).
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
    // The key is the item's name plus "Level", with the name's space kept. Writing it behind the
    // manager's back shows that the level is read on each call and not cached.
    engine->prefs().SetFloat("Fire RateLevel", 3);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRate), 3.0f);
    // Level 3 counts the step twice: 0.5 + 0.25 * 2 = 1 for the value and 100 + 50 * 2 = 200 for
    // the price.
    EXPECT_EQ(manager->GetValue(IncrementalIndex::FireRate), 1.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRate), 200.0f);
}

TEST_F(IncrementalManagerTest, LookupsByCallNameUseThatItem) {
    engine->prefs().SetFloat("PowerLevel", 4);
    EXPECT_EQ(manager->GetLevel("power"), 4.0f);
    // 3 + 1 * 3 = 6 at level 4. Income was not touched and still gives its initial 1, so the name
    // picks the item.
    EXPECT_EQ(manager->GetValue("power"), 6.0f);
    EXPECT_EQ(manager->GetValue("income"), 1.0f);
}

TEST_F(IncrementalManagerTest, RaisesAreStoredUnderTheNameAndReadFresh) {
    manager->IncreaseLevel(IncrementalIndex::Income);
    manager->IncreaseLevel(IncrementalIndex::Income);
    // Two raises from the default level 1 store 3, although nothing had been stored before the
    // first one.
    EXPECT_EQ(engine->prefs().GetFloat("IncomeLevel", 0), 3.0f);
    // 1 + 0.1 * 2; compared with a tolerance because 0.1 has no exact binary form.
    EXPECT_FLOAT_EQ(manager->GetValue("income"), 1.2f);
    manager->SetLevel(IncrementalIndex::Power, 7);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::Power), 7.0f);
}

TEST_F(IncrementalManagerTest, LevelsPastTheMaximumKeepGrowing) {
    manager->SetLevel(IncrementalIndex::FireRange, 10);
    manager->IncreaseLevel(IncrementalIndex::FireRange);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRange), 11.0f);
    // Level 11 counts ten steps: 2 + 0.5 * 10 = 7 here, and 50 + 25 * 10 = 300 for the price
    // below. Neither the raise nor the formulas clamp the level.
    EXPECT_EQ(manager->GetValue(IncrementalIndex::FireRange), 7.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRange), 300.0f);
}

TEST_F(IncrementalManagerTest, AFractionalStoredLevelIsUsedUnchanged) {
    engine->prefs().SetFloat("EvolveLevel", 2.5f);
    // The level is not rounded: 2.5 counts one and a half steps, so 20 * 1.5 = 30 for the value
    // and 120 + 60 * 1.5 = 210 for the price.
    EXPECT_EQ(manager->GetValue(IncrementalIndex::Evolve), 30.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::Evolve), 210.0f);
}

TEST_F(IncrementalManagerTest, LevelsSurviveARestart) {
    manager->IncreaseLevel(IncrementalIndex::Power);
    manager->IncreaseLevel(IncrementalIndex::FireRate);
    manager->IncreaseLevel(IncrementalIndex::FireRate);
    engine.Restart();
    // The old pointer belonged to the engine before the restart, so it is replaced before use. The
    // new manager finds the levels through the preferences in the same folder.
    manager = CreateManager();
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::Power), 2.0f);
    EXPECT_EQ(manager->GetLevel(IncrementalIndex::FireRate), 3.0f);
    EXPECT_EQ(manager->PriceCalculateFunction(IncrementalIndex::FireRate), 200.0f);
    EXPECT_EQ(manager->GetValue(IncrementalIndex::Power), 4.0f);
}

TEST_F(IncrementalManagerTest, ASecondLiveManagerRemovesOnlyItself) {
    platform::GameObject* other = engine->ActiveScene().CreateGameObject("second");
    other->AddComponent<IncrementalManager>();
    // The duplicate is gone once this frame has run; its object must survive, since it may carry
    // other components.
    engine->RunFrame();
    EXPECT_EQ(IncrementalManager::instance(), manager);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(other->GetComponent<IncrementalManager>(), nullptr);
}

TEST_F(IncrementalManagerTest, TheNextScenesManagerTakesOverFromADestroyedOne) {
    platform::Destroy(manager->gameObject());
    // The frame completes the destruction. Both the singleton slot and the live upgrade values
    // must be empty afterwards, or the next manager would take itself for a duplicate and leave.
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
    // Level 5 gives 0 + 20 * 4 = 80, while the step below stays 20 at any level. An index outside
    // the list yields a step of 0.
    EXPECT_EQ(UpgradeValues::Live()->GetValue(IncrementalIndex::Evolve), 80.0f);
    EXPECT_EQ(UpgradeValues::Live()->GetValueStep(IncrementalIndex::Evolve), 20.0f);
    EXPECT_EQ(UpgradeValues::Live()->GetValueStep(99), 0.0f);

    engine->ActiveScene().CreateGameObject("second")->AddComponent<IncrementalManager>();
    engine->RunFrame();
    EXPECT_EQ(UpgradeValues::Live(), manager);
}

// By-name lookups and the role readers must mean the same upgrade: a list whose call names do not
// sit at their roles (a renamed call name, items reordered) is reported once per role at start,
// and every game reader keeps following the role.
struct RoleCase {
    // One item list given by its call names in index order, with the number of error lines
    // expected at start. Swapping two names breaks two roles and counts 2, whereas the three-item
    // list is expected to log a single error.
    const char* name;
    std::vector<const char*> callNames;
    int errors;
};

class IncrementalRoleTest : public ::testing::TestWithParam<RoleCase> {};

TEST_P(IncrementalRoleTest, CallNamesAwayFromTheirRolesAreReported) {
    platform::Engine engine;
    std::vector<IncrementalItem> items;
    for (std::size_t i = 0; i < GetParam().callNames.size(); ++i) {
        // The initial value equals the item's index, so a value read at level 1 tells which item
        // answered.
        items.push_back(Item("U" + std::to_string(i), GetParam().callNames[i],
                             static_cast<float>(i), 1, 10, 10));
    }
    auto* m = engine.ActiveScene().CreateGameObject("m")->AddComponent<IncrementalManager>();
    for (const IncrementalItem& item : items) m->incrementalList.push_back(AssetOf(item));
    // Capturing begins before the first frame, because the roles are checked at start and the list
    // must be complete by then.
    platform::LogCapture log;
    engine.RunFrame();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), GetParam().errors);
    // The short list has no item at the power role, so the lookup is tried only where one exists.
    // Reading 4 in the renamed and swapped lists shows that the role goes by index and not by call
    // name.
    if (items.size() > IncrementalIndex::Power) {
        EXPECT_EQ(UpgradeValues::Value(IncrementalIndex::Power), 4.0f) << "item 4, by role";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, IncrementalRoleTest,
    ::testing::Values(
        RoleCase{"authored", {"range", "rate", "income", "evolve", "power"}, 0},
        RoleCase{"renamedPower", {"range", "rate", "income", "evolve", "strength"}, 1},
        RoleCase{"swappedIncomeAndPower", {"range", "rate", "power", "evolve", "income"}, 2},
        RoleCase{"tooShort", {"range", "rate", "income"}, 1}),
    [](const ::testing::TestParamInfo<RoleCase>& c) { return std::string(c.param.name); });

TEST(IncrementalManagerListTest, SharedCallNamesUseTheFirstItemAndSharedNamesShareALevel) {
    platform::Engine engine;
    const IncrementalItem first = Item("Alpha", "twin", 1, 1, 10, 10);
    const IncrementalItem second = Item("Alpha", "twin", 100, 50, 10, 10);
    auto* m = engine.ActiveScene().CreateGameObject("m")->AddComponent<IncrementalManager>();
    m->incrementalList = {AssetOf(first), AssetOf(second)};
    // Both items share the key "AlphaLevel", so raising item 0 moves item 1 as well. At level 2
    // they give 1 + 1 = 2 and 100 + 50 = 150, and the lookup of "twin" returns 2, the first item's
    // value.
    m->IncreaseLevel(0);
    EXPECT_EQ(m->GetLevel(1), 2.0f) << "one stored level for both items";
    EXPECT_EQ(m->GetValue("twin"), 2.0f);
    EXPECT_EQ(m->GetValue(1), 150.0f);
}

TEST(IncrementalManagerListTest, UnknownIndexOrCallNameIsReportedNotACrash) {
    platform::Engine engine;
    auto* m = engine.ActiveScene().CreateGameObject("m")->AddComponent<IncrementalManager>();
    platform::LogCapture log;
    // The list is empty, so both lookups fail. A failed value is 0 and a failed level is 1, the
    // same as a fresh level, and each call logs one error.
    EXPECT_EQ(m->GetValue(3), 0.0f);
    EXPECT_EQ(m->GetLevel("income"), 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("\"income\""));
}

// --- the buttons

using upgrade_row_test::UpgradeRowTest;

TEST_F(UpgradeRowTest, StartLabelsEveryButtonWithItsLevelAndNextPrice) {
    // Stored before Build, because the labels are written at start. Fire rate then asks 60 + 10 *
    // 2 = 80, and the balance of 0 shows that labels do not depend on money.
    engine->prefs().SetFloat("Fire RateLevel", 3);
    Build(2, 0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"Level 1", "50.0"},
                                                                       {"Level 3", "80.0"},
                                                                       {"Level 1", "70.0"},
                                                                       {"Level 1", "80.0"},
                                                                       {"Level 1", "90.0"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LevelText(i), expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(PriceText(i), expected[static_cast<std::size_t>(i)].second) << i;
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)].button->index, i);
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)].button->_incrementalManager.Get(), manager);
    }
}

TEST_F(UpgradeRowTest, StartMakesExactlyTheAffordableButtonsInteractable) {
    Build(2, 70);
    EXPECT_TRUE(Interactable(0));  // 50
    EXPECT_TRUE(Interactable(1));  // 60
    EXPECT_TRUE(Interactable(2)) << "a balance equal to the price is enough";
    EXPECT_FALSE(Interactable(3));  // 80
    EXPECT_FALSE(Interactable(4));  // 90
}

// Each purchase, by index: what it costs, the labels it leaves, and which event it raises.
TEST_F(UpgradeRowTest, BuyingEachUpgradePaysRaisesRelabelsAndRechecksEveryButton) {
    // The price is what level 1 costs and nextPrice the label after the purchase, one step of 10
    // higher. The last two say how many power and evolve events the purchase adds.
    struct Case {
        int index;
        float price;
        const char* nextPrice;
        int power;
        int evolve;
    };
    const Case cases[] = {
        {0, 50, "60.0", 0, 0}, {1, 60, "70.0", 0, 0},  {2, 70, "80.0", 0, 0},
        {3, 80, "90.0", 0, 1}, {4, 90, "100.0", 1, 0},
    };
    // All five purchases run in this one scene, so the balance and the counters below are running
    // totals; a purchase with a wrong side effect also upsets the rows after it.
    Build(2, 1000);
    float balance = 1000;
    int power = 0;
    int evolve = 0;
    std::size_t purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        manager->ButtonFunction(c.index);
        balance -= c.price;
        power += c.power;
        evolve += c.evolve;
        ++purchases;
        EXPECT_EQ(StoredMoney(), balance);
        EXPECT_EQ(moneyLabel->text, MoneyManager::MoneyConverter(balance));
        EXPECT_EQ(Level(c.index), 2.0f);
        EXPECT_EQ(LevelText(c.index), "Level 2");
        EXPECT_EQ(PriceText(c.index), c.nextPrice);
        EXPECT_EQ(HeavyImpacts(), purchases);
        EXPECT_EQ(powerEvents, power);
        EXPECT_EQ(evolveEvents, evolve);
        ASSERT_EQ(bought.size(), purchases);
        // The hook reports the level reached, not the one that was paid for, hence 2 after the
        // first purchase.
        EXPECT_EQ(bought.back(), std::make_pair(c.index, 2.0f));
    }
    // 1000 - 350 = 650 still pays for every next level.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Interactable(i)) << i;
}

TEST_F(UpgradeRowTest, APurchaseReChecksEveryButtonAgainstTheNewBalance) {
    Build(2, 150);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Interactable(i)) << i;
    manager->ButtonFunction(IncrementalIndex::Evolve);  // 150 - 80 = 70 left
    EXPECT_TRUE(Interactable(0));                       // 50
    EXPECT_TRUE(Interactable(1));                       // 60
    EXPECT_TRUE(Interactable(2));                       // 70
    EXPECT_FALSE(Interactable(3)) << "its next level costs 90";
    EXPECT_FALSE(Interactable(4));  // 90
}

TEST_F(UpgradeRowTest, PowerAndEvolvePurchasesRaiseTheirEventOnceAndOthersNone) {
    Build(2, 1000);
    // The counters are never reset, so each later check also shows that the other upgrades left
    // them alone.
    manager->ButtonFunction(IncrementalIndex::Power);
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(evolveEvents, 0);
    manager->ButtonFunction(IncrementalIndex::Evolve);
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(evolveEvents, 1);
    manager->ButtonFunction(IncrementalIndex::FireRange);
    manager->ButtonFunction(IncrementalIndex::FireRate);
    manager->ButtonFunction(IncrementalIndex::Income);
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(evolveEvents, 1);
}

TEST_F(UpgradeRowTest, AnUnaffordablePressDoesNothing) {
    Build(2, 89);
    // The manager is called directly, past the button's interactable state, so its own price check
    // has to refuse. 89 is one short of the price of 90.
    manager->ButtonFunction(IncrementalIndex::Power);
    EXPECT_EQ(Level(IncrementalIndex::Power), 1.0f);
    EXPECT_EQ(StoredMoney(), 89.0f);
    EXPECT_EQ(LevelText(IncrementalIndex::Power), "Level 1");
    EXPECT_EQ(HeavyImpacts(), 0u);
    EXPECT_EQ(powerEvents, 0);
    EXPECT_TRUE(bought.empty());
    EXPECT_FALSE(Interactable(IncrementalIndex::Power));
    EXPECT_TRUE(buttons[4].price->gameObject()->activeSelf()) << "blocked by money only";
    EXPECT_TRUE(buttons[4].money->activeSelf());
    EXPECT_FALSE(buttons[4].max->activeSelf());
}

TEST_F(UpgradeRowTest, ABalanceEqualToThePriceBuysAndLeavesZero) {
    Build(2, 90);
    manager->ButtonFunction(IncrementalIndex::Power);
    // The comparison includes equality: 90 pays for 90. With nothing left, every button must then
    // be blocked, including the one just used.
    EXPECT_EQ(StoredMoney(), 0.0f);
    EXPECT_EQ(Level(IncrementalIndex::Power), 2.0f);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Interactable(i)) << i;
}

TEST_F(UpgradeRowTest, ReachingTheHighestLevelShowsMaxAndStopsResponding) {
    // One purchase below the top, so the change to the max label happens during the test; after
    // paying 60 there is still 940 left, which rules out money as the reason for blocking.
    engine->prefs().SetFloat("Fire RangeLevel", 2);  // highest level 3
    Build(2, 1000);
    EXPECT_TRUE(Interactable(0));
    manager->ButtonFunction(IncrementalIndex::FireRange);
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 3.0f);
    EXPECT_FALSE(Interactable(0)) << "maxed, however much money there is";
    EXPECT_TRUE(buttons[0].max->activeSelf());
    EXPECT_FALSE(buttons[0].price->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[0].money->activeSelf());
    // A click on a button that is not interactable never reaches the manager.
    buttons[0].clickable->OnPointerClick({});
    EXPECT_EQ(Level(IncrementalIndex::FireRange), 3.0f);
    // The max label stays for the rest of the scene, whatever the balance does.
    money->SetCurrentMoney(0);
    // A recheck with no money takes the unaffordable path, which must not bring the price back on
    // a maxed button.
    manager->CheckAffordability();
    EXPECT_TRUE(buttons[0].max->activeSelf());
    EXPECT_FALSE(buttons[0].price->gameObject()->activeSelf());
}

TEST_F(UpgradeRowTest, AButtonMaxedAtStartShowsMaxFromTheStart) {
    // Above the highest level of 3, so the check must accept any level at or past it; a test for
    // equality would leave this button buyable.
    engine->prefs().SetFloat("Fire RangeLevel", 5);
    Build(2, 0);
    EXPECT_FALSE(Interactable(0));
    EXPECT_TRUE(buttons[0].max->activeSelf());
    EXPECT_FALSE(buttons[0].price->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[1].max->activeSelf()) << "blocked by money only";
}

TEST_F(UpgradeRowTest, AffordableButtonsBreatheAndBlockedOnesShrinkOnce) {
    // 55 covers fire range at 50 but not fire rate at 60, giving one button of each kind.
    Build(2, 55);
    // 0.25 s into the half-second leg: half-way, in-out sine, from 1 to 0.9.
    engine->RunSeconds(0.25);
    EXPECT_NEAR(Scale(0), 0.95f, 0.01f);
    EXPECT_NEAR(Scale(1), 0.95f, 0.01f);
    engine->RunSeconds(0.3);
    // 0.55 s in total: the affordable button is already 0.05 s into its way back, but the sine
    // starts slowly, so it stands near 0.902 and still passes.
    EXPECT_NEAR(Scale(0), 0.9f, 0.01f);
    EXPECT_NEAR(Scale(1), 0.9f, 0.01f);
    engine->RunSeconds(0.5);
    // At 1.05 s it has just left full size again, at about 0.998, hence the wider tolerance. The
    // blocked button's scaling has ended, so it can be held to a tight one.
    EXPECT_NEAR(Scale(0), 1.0f, 0.015f) << "the affordable button grows back";
    EXPECT_NEAR(Scale(1), 0.9f, 1e-4f) << "the blocked button stays shrunk";
    engine->RunSeconds(0.5);
    EXPECT_NEAR(Scale(0), 0.9f, 0.015f) << "and breathes on";
    EXPECT_NEAR(Scale(1), 0.9f, 1e-4f);
}

TEST_F(UpgradeRowTest, ARecheckRestartsTheBreathFromFullSize) {
    Build(2, 55);
    engine->RunSeconds(0.4);
    // At 0.4 s of the half-second leg the scale is about 0.91, clearly away from 1, so the reset
    // below is a visible change.
    ASSERT_LT(Scale(0), 0.95f);
    manager->CheckAffordability();
    // Read without running a frame: the recheck itself puts the scale back, before the new breath
    // makes its first step.
    EXPECT_EQ(Scale(0), 1.0f);
}

TEST_F(UpgradeRowTest, OnLevelOneNoButtonIsVisibleAndTheRowIsHidden) {
    Build(1, 1000);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(buttons[static_cast<std::size_t>(i)].button->gameObject()->activeSelf()) << i;
    }
    // The row's state is read after one more frame, which gives its animator an update to act on
    // the trigger.
    engine->RunFrame();
    EXPECT_TRUE(RowHidden());
}

TEST_F(UpgradeRowTest, ALevelWhoseWinIsAlreadyCountedIsTheLevelBeforeTheCounter) {
    // The counter says level 2, but with the win already counted the player is still on level 1,
    // so the first-level rule applies and the buttons stay off.
    Build(2, 1000, /*winCounted=*/true);
    EXPECT_FALSE(buttons[0].button->gameObject()->activeSelf());
    engine->RunFrame();
    EXPECT_TRUE(RowHidden());
}

TEST_F(UpgradeRowTest, FromLevelTwoOnTheButtonsStartVisibleAndTheRunStartHidesTheRow) {
    Build(2, 1000);
    engine->RunFrame();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(buttons[static_cast<std::size_t>(i)].button->gameObject()->activeSelf()) << i;
    }
    EXPECT_FALSE(RowHidden());
    EXPECT_EQ(GameManager::OnGameStart.Count(), 1u) << "one subscription, the manager's";
    GameManager::OnGameStart.Invoke(true);
    engine->RunFrame();
    EXPECT_TRUE(RowHidden());
    // The run's end fires the trigger again; the row stays hidden.
    GameManager::OnGameStart.Invoke(false);
    engine->RunFrame();
    EXPECT_TRUE(RowHidden());
}

TEST_F(UpgradeRowTest, ADestroyedManagerLeavesTheRunStart) {
    Build(2, 1000);
    ASSERT_EQ(GameManager::OnGameStart.Count(), 1u);
    // Only the component is destroyed, not its object. The subscription must go with it, otherwise
    // the invoke at the end would call into a dead manager.
    platform::Destroy(manager);
    engine->RunFrame();
    EXPECT_EQ(GameManager::OnGameStart.Count(), 0u);
    GameManager::OnGameStart.Invoke(true);  // nothing left to reach
}

TEST_F(UpgradeRowTest, TheAdvertisementVariantGrantsNothingWithoutAnAdService) {
    Build(2, 1000);
    platform::LogCapture log;
    // With the last argument false the purchase goes by way of an advertisement. Nothing can be
    // shown here, so the request ends in one log line and neither money nor level moves.
    manager->ButtonFunction(IncrementalIndex::Income, true, false);
    EXPECT_EQ(Level(IncrementalIndex::Income), 1.0f);
    EXPECT_EQ(money->GetCurrentMoney(), 1000.0f);
    EXPECT_EQ(HeavyImpacts(), 0u);
    EXPECT_TRUE(bought.empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("no rewarded-ad service"));
    EXPECT_TRUE(log.Contains("\"income\""));
}

TEST_F(UpgradeRowTest, AnUnaffordableAdvertisementPressGrantsNothing) {
    Build(2, 10);
    platform::LogCapture log;
    manager->ButtonFunction(IncrementalIndex::Evolve, false, false);
    EXPECT_EQ(Level(IncrementalIndex::Evolve), 1.0f);
    EXPECT_EQ(money->GetCurrentMoney(), 10.0f);
    EXPECT_EQ(evolveEvents, 0);
    // Evolve has index 3, and the log names that index's placement, "Speed", not the item's call
    // name.
    EXPECT_TRUE(log.Contains("\"Speed\""));
}

TEST_F(UpgradeRowTest, TheMoneyPathOfTheAdvertisementVariantBuysWithoutTheGameEvents) {
    Build(2, 1000);
    // A true last argument pays with money: 1000 - 90 = 910. Label, haptic and report hook behave
    // as in the plain purchase, but the power event is not raised, so its listeners are not told.
    manager->ButtonFunction(IncrementalIndex::Power, false, true);
    EXPECT_EQ(Level(IncrementalIndex::Power), 2.0f);
    EXPECT_EQ(money->GetCurrentMoney(), 910.0f);
    EXPECT_EQ(LevelText(IncrementalIndex::Power), "Level 2");
    EXPECT_EQ(HeavyImpacts(), 1u);
    EXPECT_EQ(powerEvents, 0);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], std::make_pair(IncrementalIndex::Power, 2.0f));
}

TEST(IncrementalManagerAdTest, PlacementsFollowTheButtonIndex) {
    // The placement names are a table of their own and do not match the call names: index 1 is
    // fire rate yet gives "power", while the power upgrade at index 4 shares the fallback with
    // indices out of range.
    EXPECT_STREQ(IncrementalManager::AdPlacement(0), "range");
    EXPECT_STREQ(IncrementalManager::AdPlacement(1), "power");
    EXPECT_STREQ(IncrementalManager::AdPlacement(2), "income");
    EXPECT_STREQ(IncrementalManager::AdPlacement(3), "Speed");
    EXPECT_STREQ(IncrementalManager::AdPlacement(4), "incrementalButton");
    EXPECT_STREQ(IncrementalManager::AdPlacement(-1), "incrementalButton");
}

}  // namespace
