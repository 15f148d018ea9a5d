// The money feedback of the shipped game, played headless with the scripted finger: each coin
// picked up shows one floating label, flies one coin to the money counter, and the counter rolls
// up to the stored balance instead of jumping.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/coin_flight.h"
#include "economy/money_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/floating_text.h"
#include "platform/ui/ui_graphic.h"
#include "tests/app/shipped_game.h"
#include "tests/fixtures/scripted_finger.h"
#include "track/single_money_controller.h"

namespace {

class MoneyFeedbackTest : public wingrun::ShippedGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(library_->LoadGame());
        engine_.LoadSceneNow(engine_.BuildList().front());
        RunUntilTheGameSceneSettles();
        picked_ = SingleMoneyController::onMoneyPicked.Add([this] { ++pickups_; });
    }
    void TearDown() override { SingleMoneyController::onMoneyPicked.Remove(picked_); }

    void StartRun() {
        testing_run::PointerDown(engine_);
        engine_.RunFrames(2);
        testing_run::PointerUp(engine_);
        engine_.RunFrames(2);
    }

    // Floating labels showing money ("10$") on screen; only those that appeared in this frame
    // when `newOnly`.
    int MoneyLabels(bool newOnly) {
        int count = 0;
        for (platform::FloatingText* label :
             engine_.ActiveScene().FindObjectsOfType<platform::FloatingText>()) {
            const std::string shown = label->displayText();
            const bool fresh = label->age() <= kFrame * 1.5f;
            if (!shown.empty() && shown.back() == '$' && (fresh || !newOnly))
                ++count;
        }
        return count;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    platform::ListenerId picked_{};
    int pickups_ = 0;
};

// A row of coins: each pick-up shows its own label, and the labels of the row never pile up
// on one another (a new one takes the place of the last).
TEST_F(MoneyFeedbackTest, EachPickupShowsOneLabelAndARowNeverPilesThem) {
    StartRun();
    int labels = 0;
    for (int frame = 0; frame < 60 * 8 && pickups_ < 5; ++frame) {
        engine_.RunFrame();
        labels += MoneyLabels(true);
        EXPECT_LE(MoneyLabels(false), 1) << "frame " << frame;
    }
    ASSERT_EQ(pickups_, 5) << "the runner ran through the first row of coins";
    EXPECT_EQ(labels, pickups_);
}

// The earnings of a row of coins: the counter does not jump but counts up, never down, and
// comes to rest on the stored balance once the row is behind; each coin flies to the counter
// and lands.
TEST_F(MoneyFeedbackTest, TheCounterRollsUpToTheBalanceAndCoinsFlyToIt) {
    MoneyManager* money = MoneyManager::Instance();
    CoinFlight* flight = CoinFlight::instance();
    ASSERT_TRUE(money != nullptr && flight != nullptr);
    ASSERT_GT(money->rollSeconds, 0.0f);
    const float start = money->GetCurrentMoney();
    StartRun();
    for (int frame = 0; frame < 60 * 8 && pickups_ == 0; ++frame) engine_.RunFrame();
    ASSERT_EQ(pickups_, 1);
    EXPECT_EQ(flight->InFlight(), 1) << "the pick-up sends a coin";
    EXPECT_LT(money->ShownMoney(), money->GetCurrentMoney()) << "no jump to the new balance";

    // On until no coin has been picked for longer than a count takes.
    const int restFrames = static_cast<int>(money->rollSeconds * 60) + 2;
    float shown = money->ShownMoney();
    int risingFrames = 0, sinceLastPickup = 0, seen = pickups_;
    for (int frame = 0; frame < 60 * 20 && sinceLastPickup <= restFrames; ++frame) {
        engine_.RunFrame();
        sinceLastPickup = pickups_ == seen ? sinceLastPickup + 1 : 0;
        seen = pickups_;
        EXPECT_GE(money->ShownMoney(), shown) << "frame " << frame;
        risingFrames += money->ShownMoney() > shown ? 1 : 0;
        shown = money->ShownMoney();
    }
    ASSERT_GT(sinceLastPickup, restFrames) << "the row of coins came to an end";
    EXPECT_GT(risingFrames, restFrames / 2) << "the count takes several frames";
    EXPECT_EQ(money->ShownMoney(), money->GetCurrentMoney());
    EXPECT_EQ(money->moneyText.Get()->text, MoneyManager::MoneyConverter(money->GetCurrentMoney()));
    EXPECT_EQ(money->GetCurrentMoney(), start + 10.0f * static_cast<float>(pickups_));
    EXPECT_EQ(flight->InFlight(), 0) << "every coin landed";
}

}  // namespace
