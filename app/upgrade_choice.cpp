// The bot's upgrade choice. The squad's damage is its power times its fire rate and every
// payment is multiplied by the income value, so one level is worth its rise relative to the
// value already had (fire range is weighed the same way); an evolve level is worth the share of
// the bar it fills towards the runway's next model.
#include "app/upgrade_choice.h"

#include <algorithm>

#include "core/evolve.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"

namespace wingrun {
namespace {
constexpr float kLeastPrice = 1e-6f;  // a free level is worth more than any paid one
// The evolve bar changes the runway's look, not how far a run gets: a player out for distance
// buys it when the stats cost much more.
constexpr float kEvolveWeight = 0.2f;

// What upgrade `index` drives in the run now: the runner's whole fire range, fire rate or power
// (its run value and the upgrade), else the upgrade's own value.
float CurrentValue(const IncrementalManager& model, int index) {
    const PlayerController* runner = PlayerController::Instance();
    switch (index) {
        case IncrementalIndex::FireRange:
            return runner != nullptr ? runner->FireRange() : model.GetValue(index);
        case IncrementalIndex::FireRate:
            return runner != nullptr ? runner->FireRate() : model.GetValue(index);
        case IncrementalIndex::Power:
            return runner != nullptr ? runner->Power() : model.GetValue(index);
        default:
            return model.GetValue(index);
    }
}

float EvolveBarMax() {
    const GameManager* game = GameManager::Instance();
    const Evolve* bar = game != nullptr ? game->Evolve() : nullptr;
    return bar != nullptr ? bar->evolveCurrentLevelValueMax : 0.0f;
}

}  // namespace

float UpgradeGain(int index, float current, float step, float evolveBarMax) {
    if (step <= 0)
        return 0;
    if (index == IncrementalIndex::Evolve)
        return evolveBarMax > 0 ? kEvolveWeight * step / evolveBarMax : 0.0f;
    return step / std::max(current, step);
}

int ChooseUpgrade(const std::vector<UpgradeOffer>& offers) {
    int best = -1;
    float bestScore = 0;
    for (const UpgradeOffer& offer : offers) {
        if (!offer.buyable || offer.gain <= 0)
            continue;
        const float score = offer.gain / std::max(offer.price, kLeastPrice);
        if (best < 0 || score > bestScore) {
            best = offer.index;
            bestScore = score;
        }
    }
    return best;
}

int ChooseLikeAPlayer(const std::vector<UpgradeOffer>& offers, const std::vector<int>& preferred) {
    auto cheapest = [&offers](bool onlyPreferred, const std::vector<int>& among) {
        int best = -1;
        float bestPrice = 0;
        for (const UpgradeOffer& offer : offers) {
            const bool liked = std::find(among.begin(), among.end(), offer.index) != among.end();
            if (!offer.buyable || (onlyPreferred && !liked))
                continue;
            if (best < 0 || offer.price < bestPrice) {
                best = offer.index;
                bestPrice = offer.price;
            }
        }
        return best;
    };
    const int liked = cheapest(true, preferred);
    return liked >= 0 ? liked : cheapest(false, preferred);
}

int UpgradesWorthBuying(const std::vector<UpgradeOffer>& offers) {
    return static_cast<int>(std::count_if(
        offers.begin(), offers.end(), [](const UpgradeOffer& o) { return o.open && o.gain > 0; }));
}

std::vector<UpgradeOffer> OffersOf(const IncrementalManager& model) {
    const MoneyManager* money = MoneyManager::Instance();
    const float balance = money != nullptr ? money->GetCurrentMoney() : 0.0f;
    const float barMax = EvolveBarMax();
    std::vector<UpgradeOffer> offers;
    for (std::size_t i = 0; i < model.incrementalList.size(); ++i) {
        const IncrementalItem* item = model.incrementalList[i].Get();
        if (item == nullptr)
            continue;
        const int index = static_cast<int>(i);
        UpgradeOffer offer;
        offer.index = index;
        offer.price = model.PriceCalculateFunction(index);
        offer.gain =
            UpgradeGain(index, CurrentValue(model, index), model.GetValueStep(index), barMax);
        offer.open = model.GetLevel(index) < item->MaxLevel();
        offer.buyable = offer.open && balance >= offer.price;
        offers.push_back(offer);
    }
    return offers;
}

}  // namespace wingrun
