// The balance command's HTML page: bar charts by level number (money by where it was earned,
// the end-road segment reached, seconds), the reports' bars side by side; one table per report
// with every level it played; and a map of each level template seen from above. One
// self-contained file: inline style and SVG, no scripts, no outside files.
#pragma once

#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/level_map.h"

namespace wingrun {

// What one report gives for one level number over all its attempts at it.
struct LevelTotals {
    int level = 0;
    int attempts = 0;
    int wins = 0;
    double coins = 0, targets = 0, claim = 0;  // earned over all attempts
    double seconds = 0;                        // over all attempts
    int bestSegment = 0;                       // the furthest end-road segment of any attempt
};

// One entry per level number the run played, in rising level order.
std::vector<LevelTotals> TotalsByLevel(const BalanceRun& run);

std::string BalancePage(const std::vector<BalanceRun>& runs, const std::vector<LevelMap>& maps);

}  // namespace wingrun
