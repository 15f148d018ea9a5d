// Tests for the run report: the statistics of the frames fed to it, the steady-state
// allocation average, draw calls only for window runs, extra fields, and a failed write.
#include "app/run_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

TEST(RunReportTest, SummarisesTheFrames) {
    RunReport report;
    report.AddFrame({2.0, 10, 50});
    report.AddFrame({4.0, 30, 7});
    report.AddFrame({3.0, 20, 3});
    report.AddFrame({1.0, 5, 5});
    report.Finish(4.0 / 60.0, true);
    const nlohmann::json j = report.ToJson();
    EXPECT_EQ(j["frames"], 4);
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 4.0 / 60.0);
    EXPECT_DOUBLE_EQ(j["update_ms_mean"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(j["update_ms_max"].get<double>(), 4.0);
    EXPECT_EQ(j["draw_calls_max"], 30);
    // Start-up frames (the first half) are left out: (3 + 5) / 2.
    EXPECT_DOUBLE_EQ(j["allocations_per_frame"].get<double>(), 4.0);
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
}

// Only frames of a level being played join the average: before the first touch, and from the
// frame that ends the level (its save, the result panel), frames are transitions. Each row is
// one frame of the second half; the first half (start-up) is padded with heavy frames.
TEST(RunReportTest, TheSteadyAverageTakesOnlyFramesOfPlay) {
    struct Frame {
        bool started, finished;
        std::uint64_t allocations;
    };
    constexpr Frame kSecondHalf[] = {
        {false, false, 40},  // the start screen
        {true, false, 1},   {true, false, 3},
        {true, false, 2},   {true, true, 90},  // the level's end: the save is written
        {true, true, 25},                      // the result panel
    };
    platform::Engine engine;
    platform::LogCapture quiet;  // the bare manager has no level content to make
    auto* game = engine.ActiveScene().CreateGameObject("game")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::Instance(), game);

    RunReport report;
    for (const Frame& frame [[maybe_unused]] : kSecondHalf) report.AddFrame({1.0, 0, 500});
    for (const Frame& frame : kSecondHalf) {
        game->isGameStarted = frame.started;
        game->isGameFinished = frame.finished;
        report.AddFrame({1.0, 0, frame.allocations});
    }
    report.Finish(1.0, false);
    // (1 + 3 + 2) / 3
    EXPECT_DOUBLE_EQ(report.ToJson()["allocations_per_frame"].get<double>(), 2.0);
}

TEST(RunReportTest, HeadlessRunsReportNoDrawCalls) {
    RunReport report;
    report.AddFrame({1.0, 0, 0});
    report.Finish(1.0 / 60.0, false);
    EXPECT_FALSE(report.ToJson().contains("draw_calls_max"));
}

TEST(RunReportTest, AnEmptyRunStillGivesEveryField) {
    RunReport report;
    report.Finish(0, false);
    const nlohmann::json j = report.ToJson();
    for (const char* key : {"frames", "seconds", "update_ms_mean", "update_ms_max", "peak_rss_mb",
                            "allocations_per_frame"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    EXPECT_EQ(j["allocations_per_frame"], 0.0);
}

TEST(RunReportTest, ExtraFieldsJoinAndReplace) {
    RunReport report;
    report.Set("launches", 12);
    report.Set("launches", 14);
    report.Set("levels", nlohmann::json::array({{{"level", 1}, {"won", true}}}));
    const nlohmann::json j = report.ToJson();
    EXPECT_EQ(j["launches"], 14);
    EXPECT_EQ(j["levels"][0]["won"], true);
}

TEST(RunReportTest, WritesOneJsonObjectAndReportsAFailedWrite) {
    RunReport report;
    report.AddFrame({1.0, 0, 0});
    report.Finish(1.0 / 60.0, false);
    const TempDataDir dir("wingrun-report");
    const std::string path = dir.File("report.json");
    ASSERT_TRUE(report.Write(path));
    std::ifstream in(path);
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frames"], 1);
    EXPECT_FALSE(report.Write("/nonexistent-folder/report.json"));
}

}  // namespace
}  // namespace wingrun
