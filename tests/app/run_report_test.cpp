// Tests for the run report: the statistics of the frames fed to it, the steady-state
// allocation average, memory that stays flat over a run of hundreds of levels, draw calls only
// for window runs, extra fields, and a failed write.
#include "app/run_report.h"

#include <gtest/gtest.h>
#include <malloc.h>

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

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator answers for malloc; its interface header is not with GCC.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes of heap in use by the whole program.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Levels of 3400 frames (what a level takes headless), each with a start-up frame that
// allocates and frame times that vary: from level 10 to level 300 the report's memory stays
// flat (it once kept 16 bytes a frame, 15 MB over those levels), and the figures are right.
TEST(RunReportTest, ARunOfHundredsOfLevelsKeepsItsMemoryFlat) {
    constexpr int kFramesPerLevel = 3400;
    RunReport report;
    const auto playLevel = [&report](int level) {
        for (int f = 0; f < kFramesPerLevel; ++f) {
            const double ms = 1.0 + 0.001 * ((level * 7919 + f * 104729) % 1000);
            report.AddFrame({ms, 0, f == 0 ? 40u : 0u, 0, 0});
        }
    };
    for (int level = 1; level <= 10; ++level) playLevel(level);
    const std::size_t atLevel10 = HeapInUse();
    for (int level = 11; level <= 300; ++level) playLevel(level);
    const std::size_t atLevel300 = HeapInUse();
    EXPECT_LT(atLevel300, atLevel10 + 256 * 1024)
        << "grew by " << (atLevel300 - atLevel10) / 1024 << " kB";
    report.Finish(300.0 * kFramesPerLevel / 60, false);
    const nlohmann::json j = report.ToJson();
    EXPECT_EQ(j["frames"], 300 * kFramesPerLevel);
    // 150 level starts of 40 allocations in the second half's 150 levels.
    EXPECT_DOUBLE_EQ(j["allocations_per_frame"].get<double>(), 40.0 / kFramesPerLevel);
    EXPECT_NEAR(j["frame_ms_p99"].get<double>(), 1.99, 0.0015);
    EXPECT_NEAR(j["frame_ms_mean"].get<double>(), 1.4995, 0.001);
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
