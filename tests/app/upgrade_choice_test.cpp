// Tests for the good bot's upgrade choice: what one level of an upgrade is worth next to what
// the runner already has, and the pick of the most worth per unit of money among the upgrades
// the balance buys; then the offers read from the shipped game's upgrade model.
#include "app/upgrade_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/player_controller.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "platform/core/engine.h"
#include "tests/app/shipped_game.h"

namespace wingrun {
namespace {

struct GainCase {
    const char* what;
    int index;
    float current, step, barMax;
    float gain;
};

TEST(UpgradeGainTest, IsTheRiseOverWhatTheRunnerHasOrOverAFullEvolveBar) {
    const std::vector<GainCase> cases = {
        {"power 1 -> 2 doubles", IncrementalIndex::Power, 1, 1, 0, 1.0f},
        {"power 4 -> 5 is a quarter more", IncrementalIndex::Power, 4, 1, 0, 0.25f},
        {"fire rate 1 + 0.1", IncrementalIndex::FireRate, 1, 0.1f, 0, 0.1f},
        {"fire range 12 + 0.75", IncrementalIndex::FireRange, 12, 0.75f, 0, 0.0625f},
        {"income 2 + 0.1", IncrementalIndex::Income, 2, 0.1f, 0, 0.05f},
        {"nothing had counts as one step", IncrementalIndex::FireRange, 0, 0.75f, 0, 1.0f},
        {"evolve fills a share of the bar, weighed as a look", IncrementalIndex::Evolve, 0, 5, 20,
         0.05f},
        {"evolve ignores the upgrade's own value", IncrementalIndex::Evolve, 40, 5, 50, 0.02f},
        {"evolve without a bar is worth nothing", IncrementalIndex::Evolve, 0, 5, 0, 0.0f},
        {"no step is worth nothing", IncrementalIndex::Power, 3, 0, 0, 0.0f},
    };
    for (const GainCase& c : cases) {
        EXPECT_FLOAT_EQ(UpgradeGain(c.index, c.current, c.step, c.barMax), c.gain) << c.what;
    }
}

struct ChoiceCase {
    const char* what;
    std::vector<UpgradeOffer> offers;
    int chosen;
};

TEST(ChooseUpgradeTest, TakesTheMostGainPerMoneyAmongTheBuyable) {
    const std::vector<ChoiceCase> cases = {
        {"nothing offered", {}, -1},
        {"nothing buyable", {{0, 10, 1, false}, {1, 10, 2, false}}, -1},
        {"most gain per money, not most gain", {{0, 100, 1.0f, true}, {1, 20, 0.5f, true}}, 1},
        {"most gain per money, not cheapest", {{0, 10, 0.05f, true}, {1, 40, 0.4f, true}}, 1},
        {"the better one is out of reach", {{0, 10, 0.1f, true}, {1, 10, 1.0f, false}}, 0},
        {"a tie goes to the first in the list", {{3, 50, 0.5f, true}, {1, 100, 1.0f, true}}, 3},
        {"no gain is not worth buying", {{0, 10, 0, true}}, -1},
        {"a free level beats any paid one", {{0, 1, 1.0f, true}, {2, 0, 0.01f, true}}, 2},
    };
    for (const ChoiceCase& c : cases) EXPECT_EQ(ChooseUpgrade(c.offers), c.chosen) << c.what;
}

class UpgradeOffersTest : public ShippedGameTest {};

// On the game scene the offers follow the upgrade model: one per item with its next price,
// buyable exactly when the stored balance covers it, and power weighed against the runner's
// whole power.
TEST_F(UpgradeOffersTest, FollowTheModelsPricesAndTheStoredBalance) {
    ASSERT_TRUE(library_->LoadGame());
    engine_.LoadSceneNow("Game");
    RunUntilTheGameSceneSettles();
    const IncrementalManager* model = IncrementalManager::instance();
    MoneyManager* money = MoneyManager::Instance();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(money, nullptr);
    const float price = model->PriceCalculateFunction(IncrementalIndex::Power);
    money->SetCurrentMoney(price);

    const std::vector<UpgradeOffer> offers = OffersOf(*model);
    ASSERT_EQ(offers.size(), model->incrementalList.size());
    for (const UpgradeOffer& offer : offers) {
        SCOPED_TRACE(offer.index);
        EXPECT_FLOAT_EQ(offer.price, model->PriceCalculateFunction(offer.index));
        EXPECT_EQ(offer.buyable, offer.price <= price);
    }
    EXPECT_TRUE(offers[IncrementalIndex::Power].buyable);
    // The runner's whole power, not the upgrade's value alone, is what a level adds to.
    const float step = model->GetValueStep(IncrementalIndex::Power);
    const float power = PlayerController::Instance()->Power();
    EXPECT_FLOAT_EQ(offers[IncrementalIndex::Power].gain, step / std::max(power, step));
    EXPECT_GT(offers[IncrementalIndex::Evolve].gain, 0.0f) << "the evolve bar was not read";

    money->SetCurrentMoney(price - 1);
    for (const UpgradeOffer& offer : OffersOf(*model)) {
        if (offer.price >= price) {
            EXPECT_FALSE(offer.buyable) << offer.index;
        }
    }
}

}  // namespace
}  // namespace wingrun
