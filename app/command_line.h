// The wingrun command line: the flags of a game run and the `validate` and `balance`
// subcommands, parsed once at start-up before the engine exists. A bad flag or value (an empty
// path included) is one line and exit code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/offer_choice.h"
#include "platform/core/math.h"

namespace wingrun {

// Who plays under --autoplay: a good player, (--autoplay=random) a careless one, or
// (--autoplay=typical) one that plays as people do.
enum class AutoplayPlayer { Good, Careless, Typical };

// --upgrade NAME=LEVEL: the upgrade with call name `name` starts the run at stored `level`.
struct UpgradeStart {
    std::string name;
    int level = 1;
};

struct RunOptions {
    bool headless = false;
    bool verbose = false;       // --verbose: the game's debug lines on stderr too
    std::optional<int> frames;  // none: until the window closes (or the bot is done)
    bool autoplay = false;
    AutoplayPlayer autoplayPlayer = AutoplayPlayer::Good;
    std::optional<int> levels;  // with --autoplay: levels the bot plays before the run ends
    OfferAnswer offers = OfferAnswer::Decline;  // with --autoplay: how the bot answers offers
    // The scenario of a bot run, for the balance check: --buy none (the bot buys nothing),
    // --start-level N (the save's level counters at N) and --upgrade NAME=LEVEL.
    bool buyNothing = false;
    std::optional<int> startLevel;
    std::vector<UpgradeStart> upgrades;
    std::string reportPath;
    std::string dataDir;     // empty: the default data folder
    std::string contentDir;  // empty: the installed or source content/
    std::uint64_t seed = 1;
    std::string scene;  // empty: build index 0
    std::string screenshotPath;
    std::string recordPath;  // --record: the input of the run goes to this file
    std::string replayPath;  // --replay: the input (and seed and size) come from this file
    platform::Vec2 size{540, 960};
    bool sizeGiven = false;
};

struct ValidateOptions {
    std::string contentDir;  // empty: the default content folder
};

struct BalanceOptions {
    std::vector<std::string> reports;  // run reports, in the order they are shown
    std::string htmlPath;              // empty: the table only
    std::string contentDir;            // the level maps' content; empty: the default folder
    bool check = false;                // --check: run the bots and hold them to the balance targets
    std::string runsDir;  // --runs: with --check, the bots' reports are kept in this folder
    std::string fromDir;  // --from: with --check, the reports are read from this folder
};

enum class CommandKind { Run, Validate, Balance, Exit };

struct Command {
    CommandKind kind = CommandKind::Run;
    RunOptions run;
    ValidateOptions validate;
    BalanceOptions balance;
    // For Exit: the code to return, and the text for stdout (help) or stderr (an error line).
    int exitCode = 0;
    std::string output;
    std::string error;
};

Command ParseCommandLine(int argc, const char* const* argv);

// "WxH" with both sides in [kMinSide, kMaxSide]; none for anything else.
std::optional<platform::Vec2> ParseSize(const std::string& text);
inline constexpr int kMinSide = 90;
inline constexpr int kMaxSide = 16384;

}  // namespace wingrun
