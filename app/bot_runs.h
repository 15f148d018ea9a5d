// Runs copies of this executable side by side, each with its own argument list and its output
// to a log file, as `wingrun balance --check` runs its bots. Spawned directly (no shell), at
// most `parallel` at a time; returns when all have ended.
#pragma once

#include <string>
#include <vector>

namespace wingrun {

struct BotRun {
    std::vector<std::string> args;  // after the program name
    std::string logPath;            // its stdout and stderr
};

// The path of the running executable; empty when it cannot be told.
std::string OwnExecutable();

// Each run's exit code in order (-1: it could not be started or did not exit normally).
std::vector<int> RunBots(const std::string& program, const std::vector<BotRun>& runs, int parallel);

}  // namespace wingrun
