// The balance command's HTML page: the reports' table and three bar charts by level number
// (money earned, upgrades bought, end-road segment reached), the reports' bars side by side.
// One self-contained file: inline style and SVG, no scripts, no outside files.
#pragma once

#include <string>
#include <vector>

#include "app/balance_report.h"

namespace wingrun {

// What one report gives for one level number over all its attempts at it.
struct LevelTotals {
    int level = 0;
    int attempts = 0;
    int wins = 0;
    double money = 0;     // earned over all attempts
    int upgrades = 0;     // bought over all attempts
    int bestSegment = 0;  // the furthest end-road segment of any attempt
};

// One entry per level number the run played, in rising level order.
std::vector<LevelTotals> TotalsByLevel(const BalanceRun& run);

std::string BalancePage(const std::vector<BalanceRun>& runs);

}  // namespace wingrun
