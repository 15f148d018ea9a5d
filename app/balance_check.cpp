// The check. Each run gets a data folder of its own (a fresh save) beside its report; a run
// that fails stops the check with its log's last line, since a missing report would make every
// target about it fail for the wrong reason. The bots' runs are spread over the cores this
// process may use.
#include "app/balance_check.h"

#include <sched.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/balance_asset_reader.h"
#include "app/balance_report.h"
#include "app/balance_table.h"
#include "app/balance_targets.h"
#include "app/content_folder.h"

namespace wingrun {
namespace {
namespace fs = std::filesystem;

// The exit code is the same 1 that Judge returns for missed targets, so only the line on `err`
// tells a check that could not run from one that ran and failed.
int Fail(std::ostream& err, const std::string& line) {
    err << "wingrun balance --check: " << line << "\n";
    return 1;
}

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 asks for the calling thread's own affinity mask, so a process pinned to 4 cores of a
    // 16-core machine counts 4. If the mask cannot be read, one core is assumed.
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    return std::max(CPU_COUNT(&set), 1);
}

std::vector<std::string> LevelsAndSeed(int levels, int seed) {
    return {"--headless", "--levels", std::to_string(levels), "--seed", std::to_string(seed)};
}

// Name "good" with seed 2 gives the report "good-s2.json". PlayScenarios derives the data folder
// and the log from the same stem, so two scenarios with equal names and seeds would share their
// files.
void Add(std::vector<CheckScenario>& out, const std::string& name, int seed,
         std::vector<std::string> flags) {
    out.push_back({name + "-s" + std::to_string(seed) + ".json", std::move(flags)});
}

// `a` is a copy, so the caller's list is unchanged and one base list such as `equal` can serve
// several scenarios.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Blank lines are passed over so that trailing ones do not hide the message. A log that cannot be
// opened gives the same "(no output)" as an empty one.
std::string LastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty())
            last = line;
    }
    return last.empty() ? "(no output)" : last;
}

// The runs of `scenarios[first .. first + seeds)`, read back in order.
bool ReadRuns(const fs::path& dir, const std::vector<CheckScenario>& scenarios, std::size_t first,
              std::size_t seeds, std::vector<BalanceRun>& out, std::string& error) {
    // The caller must pass a block that lies inside `scenarios`. Runs read before a failing one
    // stay in `out`.
    for (std::size_t i = first; i < first + seeds; ++i) {
        BalanceRun run;
        if (!ReadBalanceRun((dir / scenarios[i].report).string(), "bot", run, error))
            return false;
        out.push_back(std::move(run));
    }
    return true;
}

// Plays every scenario into `dir`; false with the fault when a run fails.
bool PlayScenarios(const fs::path& dir, const std::string& content,
                   const std::vector<CheckScenario>& scenarios, std::ostream& out,
                   std::string& error) {
    const std::string program = OwnExecutable();
    if (program.empty()) {
        error = "cannot tell where this program is (/proc/self/exe)";
        return false;
    }
    std::vector<BotRun> runs;
    for (const CheckScenario& s : scenarios) {
        // For "good-s1.json" the stem is "good-s1", which gives the data folder "data-good-s1" and
        // the log "good-s1.log" beside the report.
        const std::string stem = fs::path(s.report).stem().string();
        runs.push_back({Join(s.flags, {"--data-dir", (dir / ("data-" + stem)).string(), "--report",
                                       (dir / s.report).string(), "--content", content}),
                        (dir / (stem + ".log")).string()});
    }
    const auto start = std::chrono::steady_clock::now();
    const int cores = UsableCores();
    const std::vector<int> codes = RunBots(program, runs, cores);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Exit codes are matched to scenarios and logs by index, which holds because `runs` was filled
    // with one entry per scenario in the same order. The first failure in that order is the one
    // reported, whichever bot stopped first.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != 0) {
            error = scenarios[i].report + ": the bot run failed (exit " + std::to_string(codes[i]) +
                    "): " + LastLine(runs[i].logPath);
            return false;
        }
    }
    // The time is rounded to one decimal: 12.34 s becomes 123.4, then 123, and prints as 12.3.
    out << "played " << runs.size() << " bot runs on " << cores << " cores in "
        << std::round(seconds * 10) / 10 << " s\n\n";
    return true;
}

int Judge(const BalanceTargets& targets, const ScenarioRuns& runs, std::ostream& out) {
    // The three bots side by side on the first seed.
    if (!runs.good.empty() && !runs.typical.empty() && !runs.careless.empty())
        PrintBalanceTable({runs.good.front(), runs.typical.front(), runs.careless.front()}, out);
    out << "\nbalance targets:\n";
    int failed = 0;
    for (const TargetVerdict& v : CheckBalanceTargets(targets, runs)) {
        // A target with a reason here prints as INFO whether it passed or not, and does not add to
        // `failed`, so it cannot change the exit code.
        const std::string* uncounted = UncountedReason(targets, v.name);
        const bool counted = uncounted == nullptr;
        out << (!counted ? "INFO  "
                : v.pass ? "PASS  "
                         : "FAIL  ")
            << v.name << ": " << v.measured << "  [wanted: " << v.wanted << "]";
        if (!counted)
            out << "  (not counted: " << *uncounted << ")";
        out << "\n";
        failed += counted && !v.pass ? 1 : 0;
    }
    out << (failed == 0 ? std::string("all targets pass")
                        : std::to_string(failed) + " targets fail")
        << "\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

// The order of the groups is a contract with RunBalanceCheck, which finds reports by position:
// good, equal, careless, typical, raised-base, then one group per upgrade. A group added or moved
// here must be added or moved there too.
std::vector<CheckScenario> CheckScenarios(const BalanceTargets& t) {
    std::vector<CheckScenario> out;
    // Both ends of the span count, so levels 5 to 10 make 6 levels. The lower bound of 1 covers a
    // span whose last level lies before its first.
    const int raisedLevels = std::max(t.raisedSpan.last - t.raisedSpan.first + 1, 1);
    const std::vector<std::string> equal = {"--autoplay", "--buy", "none"};
    const std::vector<std::string> fromSpan = {"--start-level", std::to_string(t.raisedSpan.first)};
    auto each = [&](const std::string& name, const std::vector<std::string>& flags, int levels) {
        // The seeds of one scenario become neighbours in `out`, which lets ReadRuns take a group
        // as one contiguous block.
        for (int seed : t.seeds) Add(out, name, seed, Join(flags, LevelsAndSeed(levels, seed)));
    };
    each("good", {"--autoplay"}, t.levels);
    each("equal", equal, t.levels);
    each("careless", {"--autoplay=random"}, t.levels);
    each("typical", {"--autoplay=typical"}, t.levels);
    each("raised-base", Join(equal, fromSpan), raisedLevels);
    // These runs differ from "raised-base" only in the `--upgrade` flag, so the two can be
    // compared seed by seed. With `raisedBy` at 5 the flag for "power" reads "power=6".
    for (const std::string& upgrade : t.upgrades) {
        each("raised-" + upgrade,
             Join(Join(equal, fromSpan),
                  {"--upgrade", upgrade + "=" + std::to_string(1 + t.raisedBy)}),
             raisedLevels);
    }
    return out;
}

int RunBalanceCheck(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    const std::string content =
        options.contentDir.empty() ? DefaultContentFolder() : options.contentDir;
    BalanceTargets targets;
    std::string error;
    if (!ReadBalanceTargets(content, targets, error))
        return Fail(err, error);
    const std::vector<CheckScenario> scenarios = CheckScenarios(targets);

    // `fromDir` wins over `runsDir` when both are given; with neither, the path is empty and a
    // scratch folder is used.
    fs::path dir = options.fromDir.empty() ? fs::path(options.runsDir) : fs::path(options.fromDir);
    const bool scratch = dir.empty();
    std::error_code ec;
    if (scratch) {
        // mkdtemp replaces the X's in place with a unique ending, so the string must be writable
        // and `dir` is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path(ec) / "wingrun-check-XXXXXX").string();
        if (ec || mkdtemp(pattern.data()) == nullptr)
            return Fail(err,
                        "cannot make a scratch folder in " + fs::temp_directory_path(ec).string());
        dir = pattern;
    } else if (options.fromDir.empty() && !fs::create_directories(dir, ec) && ec) {
        // create_directories also returns false for a folder that already exists, so `ec` decides
        // whether it really failed.
        return Fail(err, dir.string() + ": cannot be made (" + ec.message() + ")");
    }
    // Removes the scratch folder on every return below, early failures included. For a folder the
    // user named, `dir` is empty here and nothing is deleted.
    struct Scratch {
        fs::path dir;
        ~Scratch() {
            std::error_code ignored;
            if (!dir.empty())
                fs::remove_all(dir, ignored);
        }
    } cleanup{scratch ? dir : fs::path()};

    // With `fromDir` nothing is played; the reports must already be there under the names the
    // current targets produce, so a changed seed or upgrade list looks for different files.
    if (options.fromDir.empty() && !PlayScenarios(dir, content, scenarios, out, error))
        return Fail(err, error);

    const std::size_t seeds = targets.seeds.size();
    ScenarioRuns runs;
    // Same order as the first five groups of CheckScenarios. With 3 seeds, good takes reports 0 to
    // 2, equal 3 to 5, and raised-base 12 to 14.
    std::vector<BalanceRun>* groups[] = {&runs.good, &runs.equal, &runs.careless, &runs.typical,
                                         &runs.raisedBase};
    std::size_t first = 0;
    for (std::vector<BalanceRun>* group : groups) {
        if (!ReadRuns(dir, scenarios, first, seeds, *group, error))
            return Fail(err, error);
        first += seeds;
    }
    // `first` carries on from the loop above, at 15 with 3 seeds, so `runs.raised[u]` holds the
    // runs of `targets.upgrades[u]`.
    for (std::size_t u = 0; u < targets.upgrades.size(); ++u, first += seeds) {
        runs.raised.emplace_back();
        if (!ReadRuns(dir, scenarios, first, seeds, runs.raised.back(), error))
            return Fail(err, error);
    }
    return Judge(targets, runs, out);
}

}  // namespace wingrun
