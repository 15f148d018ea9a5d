// Shared by the benchmark programs: runs the registered Google Benchmarks, keeps each one's
// mean CPU time per iteration and whether it failed, and prints `ratio <name> <value> (goal <op>
// N)` lines computed from them. A program whose benchmark errored prints no ratio and exits
// non-zero.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class TimeCollector : public benchmark::ConsoleReporter {
public:
    // Plain text: a ratio line printed after the table must start its line for the scripts
    // that read it, with no colour code left in front.
    TimeCollector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) {
                failed_[r.benchmark_name()] = r.error_message;
            } else if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // The benchmarks are single-threaded and never wait: their thread's CPU time is
                // their cost. Wall time would also count the moments a busy machine gave the
                // core to another process, which differ between the two sides of a ratio.
                seconds_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Mean CPU time per iteration of the named benchmark, in the reporter's unit; 0 when it
    // did not run or failed.
    double Time(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }
    bool Ran(const std::string& name) const { return seconds_.count(name) > 0; }
    // Failed benchmarks by name, with their error messages.
    const std::map<std::string, std::string>& Failed() const { return failed_; }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, std::string> failed_;
};

// Which way a ratio's goal points.
enum class Goal { AtMost, AtLeast };

// The ratios of one program, checked before any is printed: a ratio needs every benchmark it
// is computed from to have run without error and a baseline above zero.
class Ratios {
public:
    explicit Ratios(const TimeCollector& times) : times_(times) {}

    // `ours / baseline`, both benchmark names.
    void Add(const char* name, const std::string& ours, const std::string& baseline, Goal goal,
             double target) {
        Need(ours);
        Need(baseline);
        const double b = times_.Time(baseline);
        if (b <= 0 && times_.Ran(baseline))
            Fail(std::string(name) + ": the baseline " + baseline + " took no time");
        lines_.push_back({name, b > 0 ? times_.Time(ours) / b : 0.0, goal, target});
    }
    // A value computed by the program from benchmarks it names as `from`.
    void AddValue(const char* name, double value, const std::vector<std::string>& from, Goal goal,
                  double target) {
        for (const std::string& n : from) Need(n);
        if (!(value > 0))
            Fail(std::string(name) + ": no value was measured");
        lines_.push_back({name, value, goal, target});
    }
    // A failure found by the program itself (a figure that could not be measured).
    void Fail(const std::string& why) { problems_.push_back(why); }

    // Prints every ratio with its goal, or, when anything failed, why and no ratio; returns the
    // program's exit status.
    int Print() const {
        std::vector<std::string> problems = problems_;
        for (const auto& [name, message] : times_.Failed())
            problems.push_back(name + " failed: " + message);
        if (!problems.empty()) {
            for (const std::string& p : problems)
                std::fprintf(stderr, "bench error: %s\n", p.c_str());
            std::fprintf(stderr, "bench error: no ratio printed\n");
            return 1;
        }
        for (const Line& l : lines_) {
            std::printf("ratio %s %.3f (goal %s %g)\n", l.name, l.value,
                        l.goal == Goal::AtMost ? "<=" : ">=", l.target);
        }
        std::fflush(stdout);
        return 0;
    }

private:
    struct Line {
        const char* name;
        double value;
        Goal goal;
        double target;
    };
    void Need(const std::string& benchmark) {
        if (!times_.Ran(benchmark) && times_.Failed().count(benchmark) == 0)
            problems_.push_back(benchmark + " did not run");
    }

    const TimeCollector& times_;
    std::vector<Line> lines_;
    std::vector<std::string> problems_;
};

// Runs every registered benchmark; returns the collector to read times from.
inline TimeCollector& RunAll(int argc, char** argv) {
    static TimeCollector collector;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return collector;
}

}  // namespace bench
