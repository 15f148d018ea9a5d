// `wingrun balance --check`: plays the bots' scenarios headless (the good bot buying and buying
// nothing, the careless and the typical player, and the good bot with each upgrade raised alone),
// on the authored seeds, reads their reports and prints each balance target with what was
// measured and PASS or FAIL. Exit code 0 when all pass, 1 when one fails or a bot run fails.
// With --from DIR it checks the reports a run with --runs DIR left there instead of playing.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/balance_assets.h"
#include "app/bot_runs.h"
#include "app/command_line.h"

namespace wingrun {

// One bot run of the check: its report's file name in the runs folder and its flags.
struct CheckScenario {
    std::string report;              // e.g. "good-s1.json"
    std::vector<std::string> flags;  // the run's flags but --data-dir, --report and --content
};

// Every run the check makes for `targets`, in the order ScenarioRuns takes them.
std::vector<CheckScenario> CheckScenarios(const BalanceTargets& targets);

int RunBalanceCheck(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wingrun
