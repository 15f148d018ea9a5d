// The balance command's text table: for each report its label, then one row per level played,
// in play order (level number, template, won, seconds, money by coins, targets and claim, the
// balance and the cheapest next price, end-road segment, doors, runway aircraft, flags, the
// squad's fire rate, range and power on the end road, and the upgrades bought by name), then
// its summary line. Written once to the terminal.
#pragma once

#include <iosfwd>
#include <vector>

#include "app/balance_report.h"

namespace wingrun {

void PrintBalanceTable(const std::vector<BalanceRun>& runs, std::ostream& out);

}  // namespace wingrun
