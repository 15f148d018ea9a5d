// Tests for a whole run from the command line: headless runs write their report and end after
// their frames, two autoplayed levels of the shipped content report the squad, the track, the
// end road and the claim as the data folder keeps them, the chosen scene is entered, bad
// combinations and unknown scenes are usage errors, and without a display the window run names
// --headless. A fresh install's first levels send one level start each; the bot accepts or
// declines offers on request and the report says what became of them. Also the session's
// haptic device for each back end.
#include "app/game_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/services/haptic_device.h"
#include "platform/services/prefs.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

namespace fs = std::filesystem;

// The shipped upgrade items by name: first price and price step.
using UpgradePrices = std::map<std::string, std::pair<float, float>>;
UpgradePrices ShippedUpgradePrices() {
    UpgradePrices prices;
    for (const auto& file : fs::directory_iterator(WINGRUN_SOURCE_CONTENT "/data/upgrades")) {
        std::ifstream in(file.path());
        const nlohmann::json item = nlohmann::json::parse(in);
        prices[item["_name"]] = {item["_initialPrice"], item["_increasePricePerLevel"]};
    }
    return prices;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.headless = true;
        options_.frames = 30;
        options_.contentDir = kContent;
        options_.dataDir = (folder_ / "data").string();
        options_.reportPath = (folder_ / "report.json").string();
    }

    nlohmann::json Report() const {
        std::ifstream in(options_.reportPath);
        return nlohmann::json::parse(in);
    }

    static constexpr const char* kContent = WINGRUN_FIXTURES "/../app/fixtures/content";
    TempDataDir dir_{"wingrun-run"};
    const fs::path folder_ = dir_.path();
    RunOptions options_;
};

TEST_F(GameRunTest, AHeadlessRunWritesItsReport) {
    ASSERT_EQ(RunGame(options_), 0);
    const nlohmann::json j = Report();
    EXPECT_EQ(j["frames"], 30);
    EXPECT_NEAR(j["seconds"].get<double>(), 0.5, 1e-9);
    EXPECT_FALSE(j.contains("draw_calls_max"));
    EXPECT_TRUE(fs::exists(folder_ / "data/prefs.db"));
}

TEST_F(GameRunTest, TheAutoplayBotEndsAtItsFrameLimitAndReportsItself) {
    options_.autoplay = true;
    options_.levels = 1;
    ASSERT_EQ(RunGame(options_), 0);
    const nlohmann::json j = Report();
    EXPECT_EQ(j["frames"], 30);
    EXPECT_EQ(j["autoplay"]["levels_requested"], 1);
    EXPECT_EQ(j["autoplay"]["finished"], false);  // no level ends in the fixture scene
}

// The squad launches at the runner's fire rate from the bot's first touch on; the rate is
// taken over the seconds the runs were going. Levels 8 and 9 combine every track piece, and the
// bot plays them through to their end roads and result panels: each takes doors, picks up
// money, has runway aircraft join, tears flags, reaches the end road and claims at a multiplier
// zone, the bot spends money on upgrades, and what the report says of the balance, the upgrades
// and the level counter is what the data folder keeps.
TEST_F(GameRunTest, TwoAutoplayedLevelsReportTheSquadTheTrackTheEndRoadAndTheClaim) {
    constexpr int kFirst = 8;
    fs::create_directories(folder_ / "data");
    {
        platform::Prefs start((folder_ / "data/prefs.db").string());
        start.SetInt("CURRENT_LEVEL", kFirst);
        start.SetInt("GAME_TYPE_0", kFirst);
    }
    options_.contentDir = WINGRUN_SOURCE_CONTENT;
    options_.autoplay = true;
    options_.levels = 2;
    options_.frames.reset();
    ASSERT_EQ(RunGame(options_), 0);
    const nlohmann::json j = Report();
    const double running = j["running_seconds"].get<double>();
    EXPECT_LE(running, j["seconds"].get<double>());
    const int launches = j["launches"].get<int>();
    EXPECT_GT(launches, 60);
    EXPECT_NEAR(j["launches_per_second"].get<double>(), launches / running, 1e-9);
    ASSERT_EQ(j["levels"].size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json& level = j["levels"][i];
        SCOPED_TRACE("level " + std::to_string(kFirst + i));
        EXPECT_EQ(level["level"], kFirst + i);
        EXPECT_EQ(level["ended"], true);
        EXPECT_EQ(level["won"], true);
        EXPECT_GE(level["doors_passed"].get<int>(), 2);
        EXPECT_GE(level["money_picked"].get<int>(), 6);
        EXPECT_GE(level["runway_aircraft_joined"].get<int>(), 1);
        EXPECT_GE(level["flags_torn"].get<int>(), 1);
        EXPECT_GE(level["end_road_segment"].get<int>(), 1);
        EXPECT_GE(level["multiplier_claimed"].get<float>(), 2.0f);
        EXPECT_GT(level["money_earned"].get<float>(), 0.0f);
    }
    EXPECT_EQ(j["autoplay"]["levels_played"], 2);
    EXPECT_EQ(j["autoplay"]["finished"], true);
    EXPECT_EQ(j["autoplay"]["current_level"], kFirst + 2);
    // The balance is what the two levels earned less what the upgrades they list cost, each at
    // the price of the level it was bought from; the levels kept are the ones bought.
    const UpgradePrices prices = ShippedUpgradePrices();
    float paid = 0;
    std::map<std::string, float> levelsKept;
    for (const nlohmann::json& level : j["levels"]) {
        for (const nlohmann::json& bought : level["upgrades_bought"]) {
            const std::string name = bought["name"];
            const float reached = bought["level"];
            ASSERT_EQ(prices.count(name), 1u) << name;
            paid += prices.at(name).first + (reached - 2) * prices.at(name).second;
            EXPECT_EQ(reached, levelsKept.count(name) ? levelsKept[name] + 1 : 2.0f) << name;
            levelsKept[name] = reached;
        }
    }
    EXPECT_FALSE(levelsKept.empty()) << "the bot spent none of its money";
    const float balance = j["autoplay"]["money_balance"].get<float>();
    EXPECT_NEAR(balance,
                j["levels"][0]["money_earned"].get<float>() +
                    j["levels"][1]["money_earned"].get<float>() - paid,
                1e-2f);
    const platform::Prefs saved((folder_ / "data/prefs.db").string());
    EXPECT_EQ(saved.GetInt("CURRENT_LEVEL"), kFirst + 2);
    EXPECT_FLOAT_EQ(saved.GetFloat("money"), balance);
    for (const auto& [name, level] : levelsKept) EXPECT_EQ(saved.GetFloat(name + "Level"), level);
}

// The first launch loads its scene twice (the offers record is stored first); the scene that
// is thrown away sends nothing. The finished first level ends the tutorial.
TEST_F(GameRunTest, AFreshInstallSendsOneLevelStartPerLevelPlayed) {
    options_.contentDir = WINGRUN_SOURCE_CONTENT;
    options_.autoplay = true;
    options_.levels = 2;
    options_.frames.reset();
    ASSERT_EQ(RunGame(options_), 0);
    std::vector<std::pair<std::string, int>> sent;
    std::istringstream lines(TempDataDir::Read((folder_ / "data/analytics.jsonl").string()));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        sent.emplace_back(event["event"].get<std::string>(), event["level"].get<int>());
    }
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, int>>{{"level_started", 1},
                                                              {"level_completed", 1},
                                                              {"level_started", 2},
                                                              {"level_completed", 2}}));
    const platform::Prefs saved((folder_ / "data/prefs.db").string());
    EXPECT_EQ(saved.GetInt("isTutorialEnd"), 1);
}

// The level-2 offer (the cloud level) as the bot answers it: accepted, the sponsor card is
// watched to its end and closed, and the reward is applied (the record's cloud level and a free
// income level, kept in the data folder); declined, nothing changes.
TEST_F(GameRunTest, TheBotAcceptsOrDeclinesTheOfferAndTheReportSaysWhatHappened) {
    for (const OfferAnswer answer : {OfferAnswer::Accept, OfferAnswer::Decline}) {
        const bool accept = answer == OfferAnswer::Accept;
        SCOPED_TRACE(accept ? "accept" : "decline");
        const fs::path data = folder_ / (accept ? "accepting" : "declining");
        fs::create_directories(data);
        {
            platform::Prefs start((data / "prefs.db").string());
            start.SetInt("CURRENT_LEVEL", 2);
            start.SetInt("GAME_TYPE_0", 2);
        }
        options_.dataDir = data.string();
        options_.contentDir = WINGRUN_SOURCE_CONTENT;
        options_.autoplay = true;
        options_.levels = 1;
        options_.offers = answer;
        options_.frames.reset();
        ASSERT_EQ(RunGame(options_), 0);
        const nlohmann::json report = Report();
        ASSERT_EQ(report["levels"].size(), 1u);
        const nlohmann::json& offer = report["levels"][0]["offer"];
        ASSERT_TRUE(offer.is_object()) << report["levels"][0].dump();
        EXPECT_EQ(offer["kind"], "UpgradeCloudLevel");
        EXPECT_EQ(offer["answer"], accept ? "rewarded" : "declined");
        const platform::Prefs saved((data / "prefs.db").string());
        const nlohmann::json record = nlohmann::json::parse(saved.GetString("RewardedData"));
        EXPECT_EQ(record["cloudLevelIndex"], accept ? 1 : 0);
        float incomeBought = 0;
        for (const nlohmann::json& bought : report["levels"][0]["upgrades_bought"])
            incomeBought += bought["name"] == "Income" ? 1.0f : 0.0f;
        EXPECT_EQ(saved.GetFloat("IncomeLevel", 1), (accept ? 2.0f : 1.0f) + incomeBought);
        if (accept) {
            EXPECT_EQ(offer["reward"], "upgradeCloudLevels");
            EXPECT_EQ(offer["record_level"], 1);
            EXPECT_EQ(offer["upgrade"], "Income");
            EXPECT_EQ(offer["upgrade_level"], 2.0f);
        } else {
            EXPECT_FALSE(offer.contains("reward"));
        }
    }
}

TEST_F(GameRunTest, AScenelessRunReportsNoLaunches) {
    ASSERT_EQ(RunGame(options_), 0);
    const nlohmann::json j = Report();
    EXPECT_EQ(j["launches"], 0);
    EXPECT_EQ(j["launches_per_second"], 0.0);
}

// A back end that only records the rumbles it is asked for.
class RumbleRecorder final : public platform::Backend {
public:
    void PollInput(platform::RawInput&) override {}
    int Render(platform::Engine&) override { return 0; }
    platform::Vec2 ScreenSize() const override { return {540, 960}; }
    void Rumble(float low, float high, double seconds) override {
        rumbles.push_back({low, high, seconds});
    }
    struct Played {
        float low, high;
        double seconds;
    };
    std::vector<Played> rumbles;
};

// In the window the game's haptics rumble through the back end (a switched-off service plays
// nothing); headless the device is there but plays nowhere.
TEST_F(GameRunTest, TheSessionsHapticDeviceRumblesOnlyInTheWindow) {
    for (const bool headless : {false, true}) {
        RunOptions o = options_;
        o.headless = headless;
        GameSession session(o, "");
        RumbleRecorder backend;
        session.engine().SetBackend(&backend);
        Haptics::HapticDevice* device = Haptics::HapticDevice::Current();
        ASSERT_NE(device, nullptr) << "headless " << headless;
        device->PlayPreset(Haptics::HapticPreset::HeavyImpact);
        device->SetHapticsActive(false);
        device->PlayPreset(Haptics::HapticPreset::HeavyImpact);
        if (headless) {
            EXPECT_TRUE(backend.rumbles.empty());
        } else {
            ASSERT_EQ(backend.rumbles.size(), 1u);
            EXPECT_GT(backend.rumbles[0].low, 0.0f);
            EXPECT_GT(backend.rumbles[0].seconds, 0.0);
        }
        session.engine().SetBackend(nullptr);
    }
    EXPECT_EQ(Haptics::HapticDevice::Current(), nullptr) << "a session left its device behind";
}

TEST_F(GameRunTest, UsageErrorsExitWithCode2) {
    RunOptions unknownScene = options_;
    unknownScene.scene = "Nowhere";
    EXPECT_EQ(RunGame(unknownScene), 2);
    RunOptions screenshot = options_;
    screenshot.screenshotPath = (folder_ / "shot.png").string();
    EXPECT_EQ(RunGame(screenshot), 2);
    EXPECT_FALSE(fs::exists(folder_ / "shot.png"));
    RunOptions endless = options_;
    endless.frames.reset();
    EXPECT_EQ(RunGame(endless), 2);
}

// The loader is not asked for a scene that is not there, so the run's line is the only one,
// and it lists the scenes there are.
TEST_F(GameRunTest, AnUnknownSceneIsOneLineNamingTheScenesThereAre) {
    options_.scene = "Nowhere";
    testing::internal::CaptureStderr();
    const int code = RunGame(options_);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("wingrun: --scene: no scene 'Nowhere' in ", 0), 0u) << err;
    EXPECT_NE(err.find("(there are: Second, Start)"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(options_.reportPath)) << "a run that never started wrote a report";
}

// A broken template used all over: its fault is said once with a count of the faults that only
// follow from it, and the run goes on but does not end as a success.
TEST_F(GameRunTest, ContentFaultsAreSaidByTheirRootCauseAndFailTheRun) {
    const fs::path content = folder_ / "content";
    dir_.Put("content/build.json", R"({"scenes": ["Start", "Level"]})");
    dir_.Put("content/scenes/Start.json", R"({"objects": [{"id": "root", "name": "Root"}]})");
    dir_.Put("content/prefabs/bad.json", R"({"name": )");
    dir_.Put("content/prefabs/pair.json",
             R"({"name": "Pair", "children": [{"prefab": "prefabs/bad.json"},
                                              {"prefab": "prefabs/bad.json"}]})");
    dir_.Put("content/scenes/Level.json",
             R"({"objects": [{"id": "a", "prefab": "prefabs/pair.json"},
                                                     {"id": "b", "prefab": "prefabs/pair.json"},
                                                     {"id": "c", "prefab": "prefabs/bad.json"}]})");
    options_.contentDir = content.string();
    testing::internal::CaptureStderr();
    const int code = RunGame(options_);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("error: prefabs/bad.json: line "), std::string::npos) << err;
    EXPECT_EQ(err.find("has faults"), std::string::npos) << err;
    EXPECT_NE(err.find("more content faults follow from this one"), std::string::npos) << err;
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 3) << err;
}

// A data folder that cannot be made is one line naming it and the reason, exit 2.
TEST_F(GameRunTest, ADataFolderThatCannotBeMadeIsOneLineAndExit2) {
    dir_.Put("blocker", "a file where the folder should go");
    options_.dataDir = (folder_ / "blocker/data").string();
    testing::internal::CaptureStderr();
    const int code = RunGame(options_);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("wingrun: no data folder: ", 0), 0u) << err;
    EXPECT_NE(err.find(options_.dataDir), std::string::npos) << err;
}

TEST_F(GameRunTest, ASceneOutsideTheFirstBuildSlotCanBeChosen) {
    options_.scene = "Second";
    EXPECT_EQ(RunGame(options_), 0);
}

TEST_F(GameRunTest, AnUnwritableReportIsAFailure) {
    options_.reportPath = "/nonexistent-folder/report.json";
    EXPECT_EQ(RunGame(options_), 1);
}

TEST_F(GameRunTest, WithoutADisplayTheWindowRunNamesHeadless) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    options_.headless = false;
    testing::internal::CaptureStderr();
    const int code = RunGame(options_);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!saved.empty())
        ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(GameRunTest, AWindowRunWritesTheScreenshotAndDrawCalls) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (xvfb-run)";
    options_.headless = false;
    options_.frames = 3;
    options_.screenshotPath = (folder_ / "shot.png").string();
    ASSERT_EQ(RunGame(options_), 0);
    EXPECT_GT(fs::file_size(options_.screenshotPath), 100u);
    EXPECT_TRUE(Report().contains("draw_calls_max"));
}

}  // namespace
}  // namespace wingrun
