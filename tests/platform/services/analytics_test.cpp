// The analytics log: each level event is one JSON line (kind, level, UTC time) appended to the
// data folder's analytics.jsonl and readable at once, lines of earlier runs stay, nothing is
// written without a data folder, and a log that cannot be written is reported once per failing
// spell without stopping anything.
#include "platform/services/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

using Clock = std::chrono::system_clock;

// Each line is parsed by itself, so an event spread over several lines, or a blank line, makes
// parse throw and fails the test.
std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(TempDataDir::Read(path));
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// "YYYY-MM-DDTHH:MM:SS.mmmZ" back to a time point; fails the test on any other shape.
Clock::time_point ParseUtc(const std::string& text) {
    // strptime returns the first character it did not consume, or null on a mismatch. For
    // "2024-01-02T03:04:05.250Z" the rest is ".250Z". EXPECT is used with a return because the
    // ASSERT macros only work in functions that return void.
    std::tm utc{};
    int millis = -1;
    char zone = 0;
    const char* rest = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    EXPECT_NE(rest, nullptr) << text;
    if (rest == nullptr)
        return {};
    EXPECT_EQ(std::sscanf(rest, ".%3d%c", &millis, &zone), 2) << text;
    EXPECT_EQ(zone, 'Z') << text;
    // %3d also accepts fewer digits, so the length check is what demands exactly three: a point,
    // three digits and the zone letter make 5.
    EXPECT_EQ(std::string(rest).size(), 5u) << text;
    // timegm reads the fields as UTC. mktime would apply the local time zone and shift the result
    // on machines set to another one.
    return Clock::from_time_t(::timegm(&utc)) + std::chrono::milliseconds(millis);
}

// The order of the members matters: engine and log are built from dir, and since members are
// destroyed in reverse, the engine is gone before the folder is.
class AnalyticsTest : public ::testing::Test {
protected:
    TempDataDir dir{"wingrun-analytics"};
    EngineOnDataDir engine{dir.path()};
    std::string log = dir.File("analytics.jsonl");
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsKindLevelAndTheTimeItWasSent) {
    // The log keeps whole milliseconds while the clock is finer, so an event sent at 5.2507 s may
    // read 5.250 and seem to precede a start taken at 5.2503. The margin of 1 ms on both sides
    // absorbs this.
    const auto before = Clock::now() - std::chrono::milliseconds(1);
    Analytics::LevelStarted(7);
    Analytics::LevelFailed(7);
    Analytics::LevelStarted(7);
    Analytics::LevelCompleted(7);
    Analytics::LevelStarted(8);
    const auto after = Clock::now() + std::chrono::milliseconds(1);

    EXPECT_EQ(Analytics::LogPath(), log);
    const std::vector<nlohmann::json> events = ReadEvents(log);
    const struct {
        const char* event;
        int level;
    } expected[] = {{"level_started", 7},
                    {"level_failed", 7},
                    {"level_started", 7},
                    {"level_completed", 7},
                    {"level_started", 8}};
    // Must be an ASSERT, because the loop below indexes expected with the number of events read.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Three fields and no more: an added field fails here even if event, level and time are
        // right.
        EXPECT_EQ(events[i].size(), 3u) << events[i];
        EXPECT_EQ(events[i]["event"], expected[i].event) << i;
        EXPECT_EQ(events[i]["level"], expected[i].level) << i;
        const auto sent = ParseUtc(events[i]["time"].get<std::string>());
        EXPECT_GE(sent, before) << events[i];
        EXPECT_LE(sent, after) << events[i];
    }
}

TEST_F(AnalyticsTest, TheLogKeepsTheLinesOfEarlierRuns) {
    Analytics::LevelCompleted(3);
    // The restart happens between the two events on the same data folder, so a log reopened with
    // truncation would lose the first line.
    engine.Restart();
    Analytics::LevelStarted(4);
    const std::vector<nlohmann::json> events = ReadEvents(log);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_completed");
    EXPECT_EQ(events[1]["level"], 4);
}

TEST(AnalyticsWithoutDataFolder, NothingIsWrittenAndNothingIsSaid) {
    // The working directory is moved to an empty folder, so that a file written by mistake under a
    // relative path would be found by the is_empty check.
    TempDataDir cwd{"wingrun-analytics-cwd"};
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    LogCapture capture;
    Analytics::LevelStarted(1);  // no engine at all
    {
        // This engine is built without a data folder, which gives an empty log path. The scope
        // ends it before the checks.
        Engine inMemory;
        EXPECT_EQ(Analytics::LogPath(), "");
        Analytics::LevelStarted(1);
        Analytics::LevelFailed(1);
    }
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before cwd is destroyed.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedOnceAndWritingResumesWhenItCanBeWritten) {
    // A directory of that name makes opening the file fail even for root, whom permission bits
    // would not stop.
    std::filesystem::create_directory(log);  // a folder where the file should be
    LogCapture capture;
    Analytics::LevelStarted(2);
    Analytics::LevelFailed(2);
    Analytics::LevelStarted(2);
    // Three failed events give one entry. The capture stays open to the end of the test, so later
    // counts include this one.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Entries()[0].text.find(log), std::string::npos) << capture.Entries()[0].text;

    // With the obstacle gone, writing works again without an engine restart. The single line found
    // shows that the three failed events were dropped, not queued for later.
    std::filesystem::remove(log);
    Analytics::LevelCompleted(2);
    ASSERT_EQ(ReadEvents(log).size(), 1u);
    EXPECT_EQ(ReadEvents(log)[0]["event"], "level_completed");

    // The successful write in between has ended the first failing spell, so the same obstacle now
    // counts as a new one and brings the entries to 2.
    std::filesystem::remove(log);
    std::filesystem::create_directory(log);
    Analytics::LevelStarted(3);
    EXPECT_EQ(capture.Entries().size(), 2u) << "a new failing spell is reported again";
}

}  // namespace
}  // namespace platform
