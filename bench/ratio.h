// Shared by the benchmark programs: runs the registered Google Benchmarks, keeps each one's
// mean time per iteration, and prints `ratio <goal> <value>` lines computed from them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

class TimeCollector : public benchmark::ConsoleReporter {
public:
    // Plain text: a ratio line printed after the table must start its line for the scripts
    // that read it, with no colour code left in front.
    TimeCollector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Mean real time per iteration of the named benchmark, in the reporter's unit.
    double Time(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs every registered benchmark; returns the collector to read times from.
inline TimeCollector& RunAll(int argc, char** argv) {
    static TimeCollector collector;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return collector;
}

inline void PrintRatio(const char* goal, double ours, double baseline) {
    std::printf("ratio %s %.3f\n", goal, baseline > 0 ? ours / baseline : 0.0);
}

}  // namespace bench
