// The scenario of a bot run for the balance check, and the typical player's knobs: --buy none,
// --start-level N and --upgrade NAME=LEVEL, written through the game's own preference store and
// upgrade model. Read from the run's options once before the game starts; the start level is
// written then, the upgrade levels when the bot first meets the upgrade model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/balance_assets.h"
#include "app/command_line.h"

class IncrementalManager;

namespace wingrun {

struct AutoplaySetup {
    bool buyNothing = false;
    std::vector<UpgradeStart> upgrades;
    std::optional<TypicalPlayer> typical;  // the typical player's knobs, for that player only
    std::uint64_t seed = 1;
};

// The setup `options` ask for, the typical player's knobs read from `contentDir`; false with a
// one-line `error` when they cannot be read.
bool MakeAutoplaySetup(const RunOptions& options, const std::string& contentDir, AutoplaySetup& out,
                       std::string& error);

// The save's level counters (the overall one and each level kind's) at `level`, flushed.
void WriteStartLevel(int level);

// Each upgrade named by call name at its stored level through `model`; the fault line for the
// first name the model does not know (the run stops), empty when all are known.
std::string WriteUpgradeLevels(IncrementalManager& model, const std::vector<UpgradeStart>& starts);

}  // namespace wingrun
