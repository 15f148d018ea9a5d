// Which upgrade a bot buys. The good bot scores each affordable upgrade by how much it raises
// what it drives in the run (relative to what the runner has now) per unit of money; the typical
// player takes the cheapest it can afford, one of its favourites first. Offers are read from the
// live upgrade model, the runner and the evolve bar before a run or on the result panel.
// Pure choices plus one reader of the game; no frame phase of its own.
#pragma once

#include <vector>

class IncrementalManager;

namespace wingrun {

// One upgrade as the bot weighs it.
struct UpgradeOffer {
    int index = 0;         // in the upgrade model's item list (the fixed index roles)
    float price = 0;       // of the next level
    float gain = 0;        // share by which one level raises what the upgrade drives
    bool buyable = false;  // open, and the balance covers the price
    bool open = false;     // the upgrade is below its highest level
};

// The share by which one level of upgrade `index` raises what it drives: `step` over `current`
// for fire range, fire rate, power and income (the runner's whole value, upgrade included),
// over `evolveBarMax` (the points of a full bar) for evolve. A value of nothing counts as one
// step, so a first level doubles it rather than dividing by zero.
float UpgradeGain(int index, float current, float step, float evolveBarMax);

// The buyable offer with the most gain per unit of price; the first in list order on a tie; -1 when
// none is buyable.
int ChooseUpgrade(const std::vector<UpgradeOffer>& offers);

// The typical player's pick: the cheapest buyable offer whose index is in `preferred`, else the
// cheapest buyable one; the first in list order on a tie; -1 when none is buyable.
int ChooseLikeAPlayer(const std::vector<UpgradeOffer>& offers, const std::vector<int>& preferred);

// How many offers are still worth buying some day: open, with a gain.
int UpgradesWorthBuying(const std::vector<UpgradeOffer>& offers);

// Every upgrade of `model` as it stands now: price, gain and whether the stored balance buys
// it.
std::vector<UpgradeOffer> OffersOf(const IncrementalManager& model);

}  // namespace wingrun
