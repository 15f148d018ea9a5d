// Tests for `wingrun balance --check` on reports already made (--from): the scenarios it plays,
// a report set that meets every target exits 0 with every target PASS, one where the careless
// bot earns as much as the typical one exits 1 naming the failing targets, an uncounted target
// is shown without failing, and a missing report is one error line and exit 1. The targets come
// from a content folder of the test's own.
#include "app/balance_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/balance_command.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

// Two levels, one seed, one upgrade raised: few reports, each worked out by hand.
const char* kTargets = R"({
    "type": "BalanceTargets", "levels": 2, "seeds": [1],
    "difficultyEarly": {"first": 1, "last": 1}, "difficultyLate": {"first": 2, "last": 2},
    "difficultyDrop": 1, "upgradeSpan": {"first": 2, "last": 2}, "upgradeLift": 1,
    "upgrades": ["power"], "raisedBy": 5, "raisedSpan": {"first": 1, "last": 2},
    "raisedChange": 0.1, "skillSpan": {"first": 1, "last": 2}, "carelessShare": 0.5,
    "firstPurchase": {"first": 1, "last": 1}, "purchasesLow": 0.5, "purchasesHigh": 1.5,
    "claimShare": 0.5, "levelSecondsLow": 40, "levelSecondsHigh": 80})";

// A report of two won 50 s levels with these end-road segments and this much coin money each, a
// claim of 100, and `bought` upgrades after the first.
std::string Report(const char* player, int first, int second, double coins, int bought = 0) {
    nlohmann::json levels = nlohmann::json::array();
    for (int n = 1; n <= 2; ++n) {
        nlohmann::json upgrades = nlohmann::json::array();
        for (int i = 0; n == 1 && i < bought; ++i) upgrades.push_back({{"name", "Power"}});
        levels.push_back({{"level", n},
                          {"won", true},
                          {"seconds", 50},
                          {"end_road_segment", n == 1 ? first : second},
                          {"money_coins", coins},
                          {"money_claim", 100},
                          {"money_earned", coins + 100},
                          {"upgrades_bought", upgrades},
                          {"worth_buying", 3}});
    }
    return nlohmann::json{{"autoplay", {{"player", player}}}, {"levels", levels}}.dump();
}

class BalanceCheckTest : public ::testing::Test {
protected:
    BalanceCheckTest() { content_.Put("data/balance/balance_targets.json", kTargets); }

    // Every report of the check, the careless bot earning `carelessCoins` on the track.
    void WriteReports(double carelessCoins) {
        runs_.Put("good-s1.json", Report("good", 5, 5, 200, 1));
        runs_.Put("equal-s1.json", Report("good", 5, 4, 200));
        runs_.Put("careless-s1.json", Report("careless", 3, 3, carelessCoins));
        runs_.Put("typical-s1.json", Report("typical", 4, 4, 150, 1));
        runs_.Put("raised-base-s1.json", Report("good", 4, 4, 200));
        runs_.Put("raised-power-s1.json", Report("good", 5, 5, 200));
    }
    int Check() {
        BalanceOptions options;
        options.check = true;
        options.fromDir = runs_.path();
        options.contentDir = content_.path();
        out_.str("");
        err_.str("");
        return RunBalanceCommand(options, out_, err_);
    }
    int Lines(const std::string& start) const {
        std::istringstream in(out_.str());
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.rfind(start, 0) == 0;
        return count;
    }

    TempDataDir content_{"wingrun-check-content"}, runs_{"wingrun-check-runs"};
    std::ostringstream out_, err_;
};

TEST_F(BalanceCheckTest, PlaysEachBotOnEachSeedAndEachUpgradeRaisedFromTheSpansStart) {
    BalanceTargets t;
    t.levels = 15;
    t.seeds = {1, 2};
    t.upgrades = {"power", "income"};
    t.raisedBy = 5;
    t.raisedSpan = {5, 10};
    const std::vector<CheckScenario> scenarios = CheckScenarios(t);
    ASSERT_EQ(scenarios.size(), 14u);  // four bots, the raised base and two upgrades, twice
    auto flags = [&](const std::string& report) {
        const auto it = std::find_if(scenarios.begin(), scenarios.end(),
                                     [&](const CheckScenario& s) { return s.report == report; });
        std::string joined;
        if (it != scenarios.end()) {
            for (const std::string& f : it->flags) joined += f + " ";
        }
        return joined;
    };
    EXPECT_EQ(flags("good-s2.json"), "--autoplay --headless --levels 15 --seed 2 ");
    EXPECT_EQ(flags("equal-s1.json"), "--autoplay --buy none --headless --levels 15 --seed 1 ");
    EXPECT_EQ(flags("careless-s1.json"), "--autoplay=random --headless --levels 15 --seed 1 ");
    EXPECT_EQ(flags("typical-s2.json"), "--autoplay=typical --headless --levels 15 --seed 2 ");
    EXPECT_EQ(flags("raised-base-s1.json"),
              "--autoplay --buy none --start-level 5 --headless --levels 6 --seed 1 ");
    EXPECT_EQ(flags("raised-income-s2.json"),
              "--autoplay --buy none --start-level 5 --upgrade income=6 --headless --levels 6 "
              "--seed 2 ");
}

TEST_F(BalanceCheckTest, ReportsThatMeetEveryTargetExitZero) {
    WriteReports(100);
    ASSERT_EQ(Check(), 0) << out_.str() << err_.str();
    EXPECT_EQ(Lines("FAIL"), 0) << out_.str();
    EXPECT_EQ(Lines("PASS"), 13) << out_.str();
    EXPECT_NE(out_.str().find("all targets pass"), std::string::npos);
}

TEST_F(BalanceCheckTest, AFailingReportSetExitsOneAndNamesTheTargets) {
    WriteReports(150);  // as much as the typical player
    EXPECT_EQ(Check(), 1) << out_.str() << err_.str();
    EXPECT_EQ(Lines("FAIL"), 2) << out_.str();
    EXPECT_NE(out_.str().find("FAIL  skill careless: levels 1-2: track money a level careless 150, "
                              "good 200 (75 %)"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("FAIL  skill typical"), std::string::npos);
    EXPECT_NE(out_.str().find("2 targets fail"), std::string::npos);
}

TEST_F(BalanceCheckTest, AnUncountedTargetIsShownWithItsReasonAndFailsNothing) {
    std::string targets = kTargets;
    targets.insert(targets.rfind('}'),
                   R"(, "uncounted": [{"target": "skill careless", "reason": "out of reach"}])");
    content_.Put("data/balance/balance_targets.json", targets);
    WriteReports(150);  // fails both skill targets; only the typical one still counts
    EXPECT_EQ(Check(), 1) << out_.str();
    EXPECT_EQ(Lines("INFO  skill careless"), 1) << out_.str();
    EXPECT_NE(out_.str().find("(not counted: out of reach)"), std::string::npos) << out_.str();
    EXPECT_EQ(Lines("FAIL"), 1) << out_.str();
    EXPECT_NE(out_.str().find("1 targets fail"), std::string::npos) << out_.str();
}

TEST_F(BalanceCheckTest, AMissingReportIsOneErrorLine) {
    WriteReports(100);
    std::filesystem::remove(runs_.File("typical-s1.json"));
    EXPECT_EQ(Check(), 1);
    EXPECT_TRUE(out_.str().empty()) << out_.str();
    EXPECT_EQ(err_.str(),
              "wingrun balance --check: " + runs_.File("typical-s1.json") + ": cannot be read\n");
}

}  // namespace
}  // namespace wingrun
