// One autoplay run report as the balance command reads it: per level played, in play order,
// the level number and template, whether it ended and was won, the seconds, the money and where
// it came from, the balance beside the cheapest upgrade, the upgrades bought, the end-road
// segment reached, what the runner met and the squad on the end road. Read once from a file by
// `wingrun balance`.
#pragma once

#include <string>
#include <vector>

namespace wingrun {

struct BalanceLevel {
    int level = 0;
    std::string levelTemplate;  // empty when the report does not say
    bool ended = true;
    bool won = false;
    double seconds = 0;
    double moneyEarned = 0;
    double coins = 0, targets = 0, claim = 0;  // the money by where it was earned
    double balance = 0, nextPrice = 0;         // after the level; nextPrice 0: nothing to buy
    int worthBuying = -1;                      // upgrades still worth buying; -1: not said
    std::vector<std::string> upgrades;         // bought after the level, by name
    int upgradesBought = 0;
    int boughtBeforeEnd = 0;  // of those, bought before the level ended (on the row before it)
    int endRoadSegment = 0;
    int doorsPassed = 0, runwayAircraftJoined = 0, flagsTorn = 0;
    bool onEndRoad = false;  // whether the squad figures below were taken
    double fireRate = 0, fireRange = 0, power = 0;
};

struct BalanceRun {
    std::string label;  // who played and from which file, for headings and legends
    std::vector<BalanceLevel> levels;
};

// Reads the report at `path`. On failure returns false with a one-line `error` naming the
// file: it cannot be read, it is not JSON, it has no "levels" list, or an entry of it is not a
// level. `fallbackPlayer` names the player when the report does not.
bool ReadBalanceRun(const std::string& path, const std::string& fallbackPlayer, BalanceRun& out,
                    std::string& error);

// The same from report text already read, `path` only naming it.
bool ParseBalanceRun(const std::string& text, const std::string& path,
                     const std::string& fallbackPlayer, BalanceRun& out, std::string& error);

}  // namespace wingrun
