// The balance work's two data assets under content/data/balance/: how the typical-player bot
// plays (its reaction delay, aim noise, misses, where it claims, how it buys) and the targets
// `wingrun balance --check` holds the bots' runs to. Plain records, registered with their field
// ranges in app/register_types.cpp and read once when a run or the check starts.
#pragma once

#include <string>
#include <vector>

namespace wingrun {

struct TypicalPlayer {
    // One way to claim on the result panel: at a zone of `multiplier` (0: at once, wherever the
    // arrow is), drawn with weight `share`.
    struct ClaimChoice {
        float multiplier = 0;
        float share = 0;
    };

    float reactionSeconds = 0.25f;  // the bot acts on what it saw this long ago
    float aimNoise = 0.6f;          // spread of its aim across the lane, in lane units
    float missShare = 0.2f;         // share of aims it does not go for at all
    float noiseSeconds = 1.5f;      // how long one aim error lasts before the next is drawn
    std::vector<ClaimChoice> claims{{0, 0.15f}, {2, 0.4f}, {3, 0.35f}, {4, 0.05f}, {5, 0.05f}};
    float claimPatience = 4.0f;  // seconds it waits for its zone before claiming anywhere
    int purchasesPerScreen = 1;  // the most upgrades it buys on one row (before a run, on a panel)
    // The call names of the upgrades it prefers when it can afford one of them.
    std::vector<std::string> preferredUpgrades{"power", "rate"};
};

struct BalanceTargets {
    // Levels `first` to `last`, both included.
    struct LevelSpan {
        int first = 1;
        int last = 1;
    };

    int levels = 15;                  // levels each main bot plays from a fresh save
    std::vector<int> seeds{1, 2, 3};  // each scenario runs once per seed; the levels pool
    // difficulty: the good bot at equal power sinks at least `difficultyDrop` segments.
    LevelSpan difficultyEarly{2, 4};
    LevelSpan difficultyLate{8, 10};
    float difficultyDrop = 2;
    // upgrades: the good bot's purchases lift it `upgradeLift` segments over equal power.
    LevelSpan upgradeSpan{8, 15};
    float upgradeLift = 2;
    // each upgrade raised alone by `raisedBy` levels from `raisedSpan.first` on changes the
    // segment or the money of `raisedSpan` by `raisedChange` (a share) at least.
    std::vector<std::string> upgrades{"range", "rate", "income", "evolve", "power"};
    int raisedBy = 5;
    LevelSpan raisedSpan{5, 10};
    float raisedChange = 0.1f;
    // skill: careless track money at most `carelessShare` of the good bot's; typical between.
    LevelSpan skillSpan{3, 15};
    float carelessShare = 0.5f;
    // pacing: the typical bot's first purchase comes after level `firstPurchase.first` to
    // `firstPurchase.last`, and it buys `purchasesLow` to `purchasesHigh` upgrades a level.
    LevelSpan firstPurchase{1, 2};
    float purchasesLow = 0.6f;
    float purchasesHigh = 1.5f;
    // the claim's share of a good level's money, at most.
    float claimShare = 0.5f;
    // every level of every bot lasts this long.
    float levelSecondsLow = 40;
    float levelSecondsHigh = 80;

    // A target that is measured and shown but does not fail the check, with the reason (for
    // one the game's rules put out of reach, or one a run cannot measure).
    struct Uncounted {
        std::string target;  // a verdict's name: "claim", "upgrade evolve", ...
        std::string reason;
    };
    std::vector<Uncounted> uncounted;
};

// Where the assets live in the content folder.
inline constexpr const char* kTypicalPlayerAsset = "data/balance/typical_player.json";
inline constexpr const char* kBalanceTargetsAsset = "data/balance/balance_targets.json";

}  // namespace wingrun
