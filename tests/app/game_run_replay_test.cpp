// Tests for deterministic headless play and its recordings: the same seed and input played
// twice, each on a fresh data folder, give the same report (timing fields aside) and the same
// saved bytes, for either bot; an autoplay recorded with --record and played back with
// --replay is the same game, a window session too; a malformed recording is one line naming its
// file and line with exit code 2, and a recording that cannot be written fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_run.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

// Wall-clock measures of a run, different on every run: frame and update times, the start-up
// time, the memory peak, and the allocations (first-use caches of the process count in them).
bool IsTimingField(const std::string& key) {
    return key.ends_with("_ms") || key.find("_ms_") != std::string::npos || key == "peak_rss_mb" ||
           key.starts_with("allocations");
}

nlohmann::json ReportWithoutTiming(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json report = nlohmann::json::parse(in);
    for (auto it = report.begin(); it != report.end();) {
        it = IsTimingField(it.key()) ? report.erase(it) : std::next(it);
    }
    return report;
}

class GameRunReplayTest : public ::testing::Test {
protected:
    // A headless run of the shipped game on its own fresh data folder `name`.
    RunOptions Run(const std::string& name) const {
        RunOptions o;
        o.headless = true;
        o.contentDir = WINGRUN_SOURCE_CONTENT;
        o.dataDir = dir_.File(name);
        o.reportPath = dir_.File(name + ".json");
        return o;
    }
    std::string Saved(const std::string& name, const std::string& file) const {
        return TempDataDir::Read(dir_.File(name + "/" + file));
    }
    void ExpectTheSameGame(const std::string& a, const std::string& b) const {
        EXPECT_EQ(Saved(a, "prefs.db"), Saved(b, "prefs.db"));
        EXPECT_EQ(Saved(a, "currentSaveName.sav"), Saved(b, "currentSaveName.sav"));
        EXPECT_FALSE(Saved(a, "prefs.db").empty());
    }

    TempDataDir dir_{"wingrun-replay-run"};
};

TEST_F(GameRunReplayTest, TheSameSeedPlaysTheSameGame) {
    struct Case {
        AutoplayPlayer player;
        int levels;
        std::optional<int> frames;
    } cases[] = {{AutoplayPlayer::Good, 2, std::nullopt}, {AutoplayPlayer::Careless, 1, 2400}};
    for (const Case& c : cases) {
        const std::string name = c.player == AutoplayPlayer::Good ? "good" : "careless";
        SCOPED_TRACE(name);
        for (const std::string run : {"-1", "-2"}) {
            RunOptions o = Run(name + run);
            o.autoplay = true;
            o.autoplayPlayer = c.player;
            o.levels = c.levels;
            o.frames = c.frames;
            o.seed = 11;
            ASSERT_EQ(RunGame(o), 0);
        }
        const nlohmann::json first = ReportWithoutTiming(dir_.File(name + "-1.json"));
        EXPECT_EQ(first, ReportWithoutTiming(dir_.File(name + "-2.json")));
        EXPECT_GT(first["launches"].get<int>(), 0);
        ExpectTheSameGame(name + "-1", name + "-2");
    }
}

TEST_F(GameRunReplayTest, ARecordedAutoplayReplaysToTheSameReport) {
    RunOptions recorded = Run("recorded");
    recorded.autoplay = true;
    recorded.levels = 2;
    recorded.seed = 5;
    recorded.size = {600, 1000};
    recorded.recordPath = dir_.File("run.txt");
    ASSERT_EQ(RunGame(recorded), 0);
    nlohmann::json want = ReportWithoutTiming(recorded.reportPath);
    ASSERT_EQ(want["autoplay"]["levels_played"], 2);
    // The bot reports itself; the replay has no bot, and its game is the rest of the report,
    // the levels it played included.
    ASSERT_EQ(want["levels"].size(), 2u);
    want.erase("autoplay");
    const std::string recording = TempDataDir::Read(recorded.recordPath);
    EXPECT_NE(recording.find("\nseed 5\nsize 600 1000\n"), std::string::npos);
    EXPECT_NE(recording.find(" down "), std::string::npos);
    EXPECT_NE(recording.find(" move "), std::string::npos);

    RunOptions replayed = Run("replayed");
    replayed.replayPath = recorded.recordPath;
    ASSERT_EQ(RunGame(replayed), 0);
    EXPECT_EQ(ReportWithoutTiming(replayed.reportPath), want);
    ExpectTheSameGame("recorded", "replayed");

    // --frames cuts a replay short.
    RunOptions cut = Run("cut");
    cut.replayPath = recorded.recordPath;
    cut.frames = 90;
    ASSERT_EQ(RunGame(cut), 0);
    EXPECT_EQ(ReportWithoutTiming(cut.reportPath)["frames"], 90);
}

// The window's frames last as long as they took; the recording keeps their times, so the
// headless replay plays the same frames. The window keeps its own state in the preferences, so
// only the save file is compared.
TEST_F(GameRunReplayTest, ARecordedWindowSessionReplaysHeadlessToTheSameResult) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (xvfb-run)";
    RunOptions recorded = Run("window");
    recorded.headless = false;
    recorded.autoplay = true;
    recorded.frames = 600;
    recorded.recordPath = dir_.File("window.txt");
    ASSERT_EQ(RunGame(recorded), 0);
    nlohmann::json want = ReportWithoutTiming(recorded.reportPath);
    ASSERT_GT(want["launches"].get<int>(), 0)
        << "the window run: " << TempDataDir::Read(recorded.reportPath);
    for (const char* windowOnly : {"autoplay", "draw_calls_max"}) want.erase(windowOnly);
    EXPECT_NE(TempDataDir::Read(recorded.recordPath).find(" dt "), std::string::npos);

    RunOptions replayed = Run("headless");
    replayed.replayPath = recorded.recordPath;
    ASSERT_EQ(RunGame(replayed), 0);
    EXPECT_EQ(ReportWithoutTiming(replayed.reportPath), want);
    EXPECT_EQ(Saved("window", "currentSaveName.sav"), Saved("headless", "currentSaveName.sav"));
}

// A run recorded for no frame at all replays as no frame, and ends.
TEST_F(GameRunReplayTest, ARecordingOfNoFrameReplaysNone) {
    dir_.Put("empty.txt", "wingrun-input 2\nseed 3\nsize 540 960\nend 0\n");
    RunOptions o = Run("empty");
    o.replayPath = dir_.File("empty.txt");
    ASSERT_EQ(RunGame(o), 0);
    EXPECT_EQ(ReportWithoutTiming(o.reportPath)["frames"], 0);
}

TEST_F(GameRunReplayTest, AMalformedRecordingIsOneLineNamingTheFileAndLine) {
    dir_.Put("bad.txt", "wingrun-input 1\nseed 1\nsize 540 960\n3 down 1 2\n2 up 1 2\nend 9\n");
    RunOptions o = Run("bad");
    o.replayPath = dir_.File("bad.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("wingrun: --replay: " + o.replayPath + ": line 5: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_FALSE(std::filesystem::exists(o.reportPath));
}

TEST_F(GameRunReplayTest, ARecordingThatCannotBeWrittenFailsTheRun) {
    RunOptions o = Run("unwritable");
    o.frames = 5;
    o.recordPath = dir_.File("no/such/folder/run.txt");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(o.recordPath), std::string::npos) << err;
}

}  // namespace
}  // namespace wingrun
