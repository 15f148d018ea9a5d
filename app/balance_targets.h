// The balance targets' maths: the bots' runs of each scenario (read from their reports) held to
// the authored targets (app/balance_assets.h), each target one verdict with what was measured
// and what was wanted. Pure; called by `wingrun balance --check` once the runs are read.
#pragma once

#include <string>
#include <vector>

#include "app/balance_assets.h"
#include "app/balance_report.h"

namespace wingrun {

// The runs of each scenario, one per seed.
struct ScenarioRuns {
    std::vector<BalanceRun> good;        // the good bot, buying
    std::vector<BalanceRun> equal;       // the good bot buying nothing: equal power
    std::vector<BalanceRun> careless;    // --autoplay=random
    std::vector<BalanceRun> typical;     // --autoplay=typical
    std::vector<BalanceRun> raisedBase;  // equal power from the raised span's first level
    // The same with one upgrade raised, in the order of BalanceTargets::upgrades.
    std::vector<std::vector<BalanceRun>> raised;
};

struct TargetVerdict {
    std::string name;      // "difficulty", "upgrade power", ...
    std::string measured;  // what the runs gave
    std::string wanted;    // what the target asks
    bool pass = false;
};

std::vector<TargetVerdict> CheckBalanceTargets(const BalanceTargets& targets,
                                               const ScenarioRuns& runs);

// Why the target named `name` is shown without failing the check; null for one that counts.
const std::string* UncountedReason(const BalanceTargets& targets, const std::string& name);

}  // namespace wingrun
