// The balance command's text table: one row per level played, in play order, and for each
// report side by side its level number, win, seconds, money earned, upgrades bought and the
// end-road segment reached; then one summary line per report. Written once to the terminal.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/balance_report.h"

namespace wingrun {

void PrintBalanceTable(const std::vector<BalanceRun>& runs, std::ostream& out);

}  // namespace wingrun
