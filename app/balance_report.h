// One autoplay run report as the balance command reads it: per level played, in play order,
// the level number, whether it ended and was won, the seconds, the money earned, the upgrades
// bought and the end-road segment reached. Read once from a file by `wingrun balance`.
#pragma once

#include <string>
#include <vector>

namespace wingrun {

struct BalanceLevel {
    int level = 0;
    bool ended = true;
    bool won = false;
    double seconds = 0;
    double moneyEarned = 0;
    int upgradesBought = 0;
    int endRoadSegment = 0;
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
