// Command-line parsing with CLI11. CLI11 reports errors over several lines with a hint; the
// game prints exactly one line naming the flag and the value, then exits with code 2.
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <set>
#include <sstream>

#include "persistence/player_pref_constants.h"

namespace wingrun {
namespace {

// Turns the argument list into a Command: a run, a validate, a balance, or an exit with a code and
// text. CLI11 handles the flags' structure and which of them go together, while counts, seed, size
// and upgrades are first kept as text in RunTexts and parsed by the small functions here.
// ParseCommandLine registers the flags, parses, settles the subcommands and then checks the run's
// values one after another, stopping at the first fault. Faults are returned as an exit command
// with code 2, so nothing here prints or ends the process.
bool ParseSide(std::string_view text, int& out) {
    if (text.empty() || text.size() > 6)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= kMinSide &&
           out <= kMaxSide;
}

// A count of --frames or --levels: digits only, from `lo` to `hi`.
bool ParseCount(std::string_view text, int lo, int hi, std::optional<int>& out) {
    int value = 0;
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` at the
    // "a" and is refused by the end test. It accepts a minus sign, hence the separate test, but no
    // plus sign or leading space. `out` is written on success alone.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || ec != std::errc() ||
        end != text.data() + text.size() || value < lo || value > hi)
        return false;
    out = value;
    return true;
}

// Digits only: no sign, no space, no exponent, and no value past the largest seed.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
    // For an unsigned type from_chars refuses a minus sign itself and reports a value too large as
    // an error. An empty text is an error as well.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A scene is named by its file in scenes/; a path would load a file from elsewhere.
bool IsSceneName(std::string_view name) {
    // The leading dot test also refuses "..". An empty name passes.
    return name.find_first_of("/\\") == std::string_view::npos && !name.starts_with('.');
}

// Line breaks become spaces and trailing ones are trimmed, so a CLI11 message can sit inside the
// one-line error.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The text forms of --autoplay: bare (a good player), =random (a careless one) or =typical.
constexpr const char* kGoodPlayer = "good";
constexpr const char* kCarelessPlayer = "random";
constexpr const char* kTypicalPlayer = "typical";
constexpr int kMaxFrames = 100000000;
constexpr int kMaxLevels = 100000;
// Upper limit of both --start-level and the LEVEL of --upgrade.
constexpr int kMaxStoredLevel = Reusable::Save::PlayerPrefConstants::kMaxLevel;

// Flag values kept as text until the parse is through, so that each fault is said in the
// game's own words.
struct RunTexts {
    // A text stays empty when its flag is absent. Seed and size are tested for that, while the
    // counts ask CLI11 whether the flag was given.
    std::string size, player, seed, frames, levels, startLevel;
    std::vector<std::string> upgrades;
};

// The flags that name a file or folder: given, they must name one.
constexpr const char* kPathFlags[] = {"--report",     "--data-dir", "--content",
                                      "--screenshot", "--record",   "--replay"};

// CLI11 keeps references to `o` and `texts` and writes to them during the parse, so both must
// outlive it. The autoplay option is returned because the caller needs to know whether it was
// given.
CLI::Option* AddRunFlags(CLI::App& app, RunOptions& o, RunTexts& texts) {
    app.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    app.add_flag("--verbose", o.verbose,
                 "Show the game's debug lines too (also with WINGRUN_VERBOSE=1)");
    app.add_option("--frames", texts.frames, "Run N frames, then end");
    // The braces give the value a bare flag stands for, so --autoplay alone stores "good". The
    // member check refuses any other word.
    auto* autoplay = app.add_flag(std::string("--autoplay{") + kGoodPlayer + "}", texts.player,
                                  "A bot plays: touch to start, drag to steer; "
                                  "--autoplay=random plays carelessly with random drags, "
                                  "--autoplay=typical as people do")
                         ->check(CLI::IsMember({kGoodPlayer, kCarelessPlayer, kTypicalPlayer}));
    app.add_option("--levels", texts.levels, "With --autoplay: the levels the bot plays")
        ->needs(autoplay);
    // The check below runs before this function, so an answer other than "accept" can only be
    // "decline".
    app.add_option_function<std::string>(
           "--offers",
           [&o](const std::string& answer) {
               o.offers = answer == "accept" ? OfferAnswer::Accept : OfferAnswer::Decline;
           },
           "With --autoplay: accept or decline the offers")
        ->check(CLI::IsMember({"accept", "decline"}))
        ->needs(autoplay);
    app.add_option_function<std::string>(
           "--buy", [&o](const std::string& buy) { o.buyNothing = buy == "none"; },
           "With --autoplay: none, and the bot buys no upgrade; usual, and it buys as it would")
        ->check(CLI::IsMember({"none", "usual"}))
        ->needs(autoplay);
    app.add_option("--start-level", texts.startLevel,
                   "With --autoplay: the save starts at level N (written before the game starts)")
        ->needs(autoplay);
    // expected(1) has each --upgrade take a single value, and take_all gathers the values of
    // repeated flags in the order given.
    app.add_option("--upgrade", texts.upgrades,
                   "With --autoplay: NAME=LEVEL starts the upgrade of call name NAME at LEVEL "
                   "(repeatable)")
        ->expected(1)
        ->take_all()
        ->needs(autoplay);
    app.add_option("--report", o.reportPath, "Write a JSON summary of the run to FILE");
    app.add_option("--data-dir", o.dataDir, "Folder for preferences, saves and screenshots");
    // An empty value is left to the empty-path check, which names the flag plainly.
    app.add_option("--content", o.contentDir, "The content folder")
        ->check(CLI::Validator(
            [](std::string& dir) {
                // A CLI11 validator accepts a value by returning an empty string; anything else is
                // the error text.
                return dir.empty() ? std::string() : CLI::ExistingDirectory(dir);
            },
            "DIR"));
    // The option is kept so that --replay can exclude it, as with the size option below.
    auto* seed =
        app.add_option("--seed", texts.seed, "Seed of all randomness (a whole number, 0 or more)");
    app.add_option("--scene", o.scene, "Start in this scene (default: build index 0)");
    app.add_option("--screenshot", o.screenshotPath, "Write the last frame to FILE (PNG)");
    auto* size =
        app.add_option("--size", texts.size, "Window or virtual screen size WxH (default 540x960)");
    app.add_option("--record", o.recordPath, "Write the pointer and key input of the run to FILE");
    // A replay brings its own input, seed and screen size.
    app.add_option("--replay", o.replayPath,
                   "Play the input recorded in FILE (its seed and size too) instead of a player")
        ->excludes(autoplay)
        ->excludes(seed)
        ->excludes(size);
    return autoplay;
}

CLI::App* AddBalance(CLI::App& app, BalanceOptions& o) {
    auto* balance = app.add_subcommand(
        "balance", "Print the levels of autoplay reports; --html writes the tuning page");
    // Zero reports must parse, since --check takes none; BalanceProblem then decides whether their
    // absence is a fault.
    balance->add_option("REPORTS", o.reports, "One or more autoplay reports")->expected(0, -1);
    balance->add_flag("--check", o.check,
                      "Run the bots over the first levels and hold them to the balance targets "
                      "(exit 1 when one fails)");
    balance->add_option("--runs", o.runsDir, "With --check: keep the bots' reports in DIR");
    balance->add_option("--from", o.fromDir,
                        "With --check: check the reports a check with --runs left in DIR");
    balance->add_option("--html", o.htmlPath,
                        "Write a page with the reports' levels, charts and level maps to FILE");
    balance->add_option("--content", o.contentDir, "Draw the level maps from content folder DIR");
    return balance;
}

// Help uses code 0 with its text in `output`; faults use code 2 with their line in `error`.
Command Exit(int code, std::string error, std::string output = {}) {
    Command c;
    c.kind = CommandKind::Exit;
    c.exitCode = code;
    c.error = std::move(error);
    c.output = std::move(output);
    return c;
}

// The lower limit is written as 1, so it suits ParseCount calls whose `lo` is 1, as the three
// callers have.
std::string CountFault(const char* flag, const std::string& text, int hi) {
    return std::string("wingrun: ") + flag + ": '" + text + "' is not a whole number from 1 to " +
           std::to_string(hi);
}

// An empty value would quietly stand for the default (the real data folder, say).
std::optional<std::string> EmptyPath(const CLI::App& app) {
    // get_option throws for a name that was not registered, and this runs outside the parse's try
    // block, so each entry of kPathFlags must also be added in AddRunFlags.
    for (const char* flag : kPathFlags) {
        const CLI::Option* option = app.get_option(flag);
        // The count tells a flag given with an empty value from one left out, which is no fault.
        if (option->count() > 0 && option->as<std::string>().empty()) {
            return std::string("wingrun: ") + flag +
                   ": the value is empty; name a file or folder, or leave the flag out";
        }
    }
    return std::nullopt;
}

// --upgrade NAME=LEVEL, each name once; a fault line when a value is not of that form.
std::optional<std::string> ParseUpgrades(const std::vector<std::string>& texts,
                                         std::vector<UpgradeStart>& out) {
    // Names already taken. A second use of a name is refused, even with the same level, instead of
    // one value silently winning.
    std::set<std::string> seen;
    for (const std::string& text : texts) {
        // Splits at the first "=": "power=3" gives the name "power" and level 3, while "a=b=3"
        // leaves "b=3" as the level and fails. Without any "=" the name is the whole text and
        // `named` is false, so the level is not looked at.
        const auto eq = text.find('=');
        std::optional<int> level;
        const std::string name = text.substr(0, eq);
        const bool named = eq != std::string::npos && !name.empty() &&
                           name.find_first_of(" \t") == std::string::npos;
        if (!named || !ParseCount(std::string_view(text).substr(eq + 1), 1, kMaxStoredLevel, level))
            return std::string("wingrun: --upgrade: '") + text +
                   "' is not NAME=LEVEL with LEVEL a whole number from 1 to " +
                   std::to_string(kMaxStoredLevel);
        if (!seen.insert(name).second)
            return "wingrun: --upgrade: '" + name + "' is given twice";
        // Entries before a faulty one are already in `out` when a fault is returned; the caller
        // then drops the whole command.
        out.push_back({name, *level});
    }
    return std::nullopt;
}

// The balance command takes reports to show, or --check and none.
std::optional<std::string> BalanceProblem(const BalanceOptions& o) {
    // Once all of these pass, a check has no reports and no --html, and a plain balance has at
    // least one report and neither --runs nor --from.
    if (o.check && !o.reports.empty())
        return "wingrun: balance: --check runs its own bots; give it no reports";
    if (!o.check && o.reports.empty())
        return "wingrun: balance: give one or more REPORTS (autoplay reports), or --check";
    if (o.check && !o.htmlPath.empty())
        return "wingrun: balance: --check prints the targets; --html is for reports";
    if (!o.check && (!o.runsDir.empty() || !o.fromDir.empty()))
        return "wingrun: balance: --runs and --from go with --check";
    if (!o.runsDir.empty() && !o.fromDir.empty())
        return "wingrun: balance: --runs plays the bots, --from reads earlier runs; give one";
    return std::nullopt;
}

}  // namespace

std::optional<platform::Vec2> ParseSize(const std::string& text) {
    // Splits at the first lower-case "x": "540x960" gives 540 and 960. In "540x960x2" the second
    // side is "960x2", which ParseSide refuses, as it does an empty side.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int w = 0, h = 0;
    if (!ParseSide(std::string_view(text).substr(0, x), w) ||
        !ParseSide(std::string_view(text).substr(x + 1), h)) {
        return std::nullopt;
    }
    return platform::Vec2(static_cast<float>(w), static_cast<float>(h));
}

Command ParseCommandLine(int argc, const char* const* argv) {
    Command command;
    CLI::App app("Wingrun: a 3D runner. Drag to steer; F11 fullscreen; R restarts the scene.",
                 "wingrun");
    // Lives until the function returns, because the options registered next write into it and the
    // checks after the parse read it.
    RunTexts texts;
    CLI::Option* autoplay = AddRunFlags(app, command.run, texts);
    auto* validate = app.add_subcommand("validate", "Check every content file; exit 1 on a fault");
    validate->add_option("DIR", command.validate.contentDir, "The content folder to check");
    CLI::App* balance = AddBalance(app, command.balance);
    try {
        // CLI11 reports both help requests and faults by throwing. The two help types derive from
        // ParseError, so they must be caught before it or help would end as an error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Exit(0, {}, app.help());
    } catch (const CLI::CallForAllHelp&) {
        // This form of help also prints the subcommands' own flags.
        return Exit(0, {}, app.help("", CLI::AppFormatMode::All));
    } catch (const CLI::ParseError& e) {
        return Exit(2, "wingrun: " + OneLine(e.what()) + " (see wingrun --help)");
    }
    // Subcommands return before the run's values are examined; the checks further down belong to a
    // plain run.
    if (validate->parsed()) {
        command.kind = CommandKind::Validate;
        return command;
    }
    if (balance->parsed()) {
        if (auto problem = BalanceProblem(command.balance))
            return Exit(2, *problem);
        command.kind = CommandKind::Balance;
        return command;
    }
    // Counts the flag itself, as the player text alone does not say which player the default is.
    // "good" needs no case below and leaves autoplayPlayer as it was.
    command.run.autoplay = autoplay->count() > 0;
    if (texts.player == kCarelessPlayer)
        command.run.autoplayPlayer = AutoplayPlayer::Careless;
    if (texts.player == kTypicalPlayer)
        command.run.autoplayPlayer = AutoplayPlayer::Typical;
    if (auto empty = EmptyPath(app))
        return Exit(2, *empty);
    // Asking for the count and not for a non-empty text means "--frames=" is reported as a fault
    // instead of being taken for an absent flag.
    if (app.get_option("--frames")->count() > 0 &&
        !ParseCount(texts.frames, 1, kMaxFrames, command.run.frames))
        return Exit(2, CountFault("--frames", texts.frames, kMaxFrames));
    if (app.get_option("--levels")->count() > 0 &&
        !ParseCount(texts.levels, 1, kMaxLevels, command.run.levels))
        return Exit(2, CountFault("--levels", texts.levels, kMaxLevels));
    if (app.get_option("--start-level")->count() > 0 &&
        !ParseCount(texts.startLevel, 1, kMaxStoredLevel, command.run.startLevel))
        return Exit(2, CountFault("--start-level", texts.startLevel, kMaxStoredLevel));
    // Without any --upgrade the list is empty and this passes, leaving the run's upgrades as they
    // were.
    if (auto fault = ParseUpgrades(texts.upgrades, command.run.upgrades))
        return Exit(2, *fault);
    // An absent seed leaves the run's own default in place. The limit in the message is the
    // largest 64-bit unsigned value, the same that ParseSeed can hold.
    if (!texts.seed.empty() && !ParseSeed(texts.seed, command.run.seed)) {
        return Exit(2, "wingrun: --seed: '" + texts.seed + "' is not a whole number from 0 to " +
                           std::to_string(std::numeric_limits<std::uint64_t>::max()));
    }
    if (!IsSceneName(command.run.scene)) {
        return Exit(2, "wingrun: --scene: '" + command.run.scene +
                           "' is not a scene name (a file name in scenes/ without .json)");
    }
    if (!texts.size.empty()) {
        const auto size = ParseSize(texts.size);
        if (!size) {
            return Exit(2, "wingrun: --size: '" + texts.size + "' is not WxH with each side from " +
                               std::to_string(kMinSide) + " to " + std::to_string(kMaxSide));
        }
        // sizeGiven is set even when the size equals the default, so a size that was asked for can
        // be told from one that was not.
        command.run.size = *size;
        command.run.sizeGiven = true;
    }
    return command;
}

}  // namespace wingrun
