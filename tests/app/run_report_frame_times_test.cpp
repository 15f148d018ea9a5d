// Tests for the run report's frame times: the whole frame's mean and 99th percentile (update
// and render together, nearest rank), the render mean and the present-to-present period only
// for window runs, and the start-up time taken from the first frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/run_report.h"

namespace wingrun {
namespace {

FrameSample Frame(double updateMs, double renderMs, double sinceStartMs = 0) {
    FrameSample sample;
    sample.updateMs = updateMs;
    sample.renderMs = renderMs;
    sample.sinceStartMs = sinceStartMs;
    return sample;
}

TEST(RunReportFrameTimesTest, AWindowRunGivesFrameAndRenderTimes) {
    RunReport report;
    report.AddFrame(Frame(1.0, 3.0, 420.0));
    report.AddFrame(Frame(2.0, 4.0, 426.0));
    report.AddFrame(Frame(0.5, 2.5, 429.0));
    report.Finish(3.0 / 60.0, true);
    const nlohmann::json j = report.ToJson();
    EXPECT_DOUBLE_EQ(j["update_ms_mean"].get<double>(), 3.5 / 3);
    EXPECT_DOUBLE_EQ(j["render_ms_mean"].get<double>(), 9.5 / 3);
    // Frames of 4, 6 and 3 ms: the mean of the whole frames, the slowest as the 99th percentile.
    EXPECT_DOUBLE_EQ(j["frame_ms_mean"].get<double>(), 13.0 / 3);
    EXPECT_DOUBLE_EQ(j["frame_ms_p99"].get<double>(), 6.0);
    EXPECT_DOUBLE_EQ(j["start_to_first_frame_ms"].get<double>(), 420.0);
}

// The first frame has no period (nothing was presented before it); the rest give theirs.
TEST(RunReportFrameTimesTest, AWindowRunGivesThePeriodFromPresentToPresent) {
    RunReport report;
    const double periods[] = {0, 16.0, 20.0, 12.0};
    for (double period : periods) {
        FrameSample sample = Frame(1.0, 2.0);
        sample.periodMs = period;
        report.AddFrame(sample);
    }
    report.Finish(4.0 / 60.0, true);
    const nlohmann::json j = report.ToJson();
    EXPECT_DOUBLE_EQ(j["frame_period_ms_mean"].get<double>(), 16.0);
    EXPECT_DOUBLE_EQ(j["frame_period_ms_p99"].get<double>(), 20.0);
}

TEST(RunReportFrameTimesTest, HeadlessRunsGiveFrameTimesButNoRenderTime) {
    RunReport report;
    report.AddFrame(Frame(2.0, 0));
    report.Finish(1.0 / 60.0, false);
    const nlohmann::json j = report.ToJson();
    EXPECT_FALSE(j.contains("render_ms_mean"));
    EXPECT_FALSE(j.contains("frame_period_ms_mean"));
    EXPECT_DOUBLE_EQ(j["frame_ms_mean"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(j["frame_ms_p99"].get<double>(), 2.0);
}

// The nearest-rank 99th percentile of frames of 1, 2, ... n ms, fed in reverse so the order of
// arrival cannot stand in for sorting.
struct PercentileCase {
    int frames;
    double p99;
};

class RunReportPercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(RunReportPercentileTest, IsTheNearestRank) {
    const PercentileCase c = GetParam();
    RunReport report;
    for (int i = c.frames; i >= 1; --i) report.AddFrame(Frame(i, 0));
    report.Finish(c.frames / 60.0, false);
    EXPECT_DOUBLE_EQ(report.ToJson()["frame_ms_p99"].get<double>(), c.p99) << c.frames;
}

INSTANTIATE_TEST_SUITE_P(FrameCounts, RunReportPercentileTest,
                         ::testing::Values(PercentileCase{1, 1}, PercentileCase{99, 99},
                                           PercentileCase{100, 99}, PercentileCase{101, 100},
                                           PercentileCase{1000, 990}));

TEST(RunReportFrameTimesTest, AnEmptyRunGivesZeroFrameTimesAndNoStartUp) {
    RunReport report;
    report.Finish(0, true);
    const nlohmann::json j = report.ToJson();
    EXPECT_EQ(j["frame_ms_mean"], 0.0);
    EXPECT_EQ(j["frame_ms_p99"], 0.0);
    EXPECT_EQ(j["render_ms_mean"], 0.0);
    EXPECT_FALSE(j.contains("start_to_first_frame_ms"));
}

}  // namespace
}  // namespace wingrun
