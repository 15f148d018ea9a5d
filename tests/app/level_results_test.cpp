// Tests for the run's levels: each level's entry in the report names every field, and a run
// without a level scene reports no levels. Levels played in the shipped game are checked beside
// the bot (autoplay_test) and against a replay of their run (game_run_replay_test).
#include "app/level_results.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "platform/core/engine.h"

namespace wingrun {
namespace {

TEST(LevelResultsTest, AnEntryNamesEveryField) {
    LevelResult r{2, false, 55.5f, 3, 12.5, {4, 12, 1, 2, {{"Fire Rate", 3}}, {}}};
    r.track.offer = {"UpgradeCloudLevel", "rewarded", "upgradeCloudLevels", 1, "Income", 2};
    r.endRoadSegment = 7;
    r.multiplierClaimed = 2.5f;
    const nlohmann::json j = LevelResultJson(r);
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["won"], false);
    EXPECT_EQ(j["ended"], true);
    EXPECT_FLOAT_EQ(j["distance"].get<float>(), 55.5f);
    EXPECT_FLOAT_EQ(j["money_earned"].get<float>(), 3.0f);
    EXPECT_DOUBLE_EQ(j["seconds"].get<double>(), 12.5);
    EXPECT_EQ(j["end_road_segment"], 7);
    EXPECT_FLOAT_EQ(j["multiplier_claimed"].get<float>(), 2.5f);
    EXPECT_EQ(j["doors_passed"], 4);
    EXPECT_EQ(j["money_picked"], 12);
    EXPECT_EQ(j["runway_aircraft_joined"], 1);
    EXPECT_EQ(j["flags_torn"], 2);
    EXPECT_EQ(j["upgrades_bought"],
              nlohmann::json::parse(R"([{"name": "Fire Rate", "level": 3}])"));
    EXPECT_EQ(j["offer"], nlohmann::json::parse(R"({"kind": "UpgradeCloudLevel",
        "answer": "rewarded", "reward": "upgradeCloudLevels", "record_level": 1,
        "upgrade": "Income", "upgrade_level": 2})"));
    r.track.offer = {"DualShot", "declined", "", std::nullopt, "", 0};
    EXPECT_EQ(LevelResultJson(r)["offer"],
              nlohmann::json::parse(R"({"kind": "DualShot", "answer": "declined"})"));
    EXPECT_TRUE(LevelResultJson(LevelResult{})["offer"].is_null());
}

TEST(LevelResultsTest, AnEntryNamesItsTemplateMoneySplitBalanceAndSquad) {
    LevelResult r;
    r.levelTemplate = "Track_03";
    r.money = {560, 40, 2800};
    r.balance = 4320;
    r.nextPrice = 3000;
    r.squad = {true, 3.5f, 12.75f, 2};
    const nlohmann::json j = LevelResultJson(r);
    EXPECT_EQ(j["template"], "Track_03");
    EXPECT_FLOAT_EQ(j["money_coins"].get<float>(), 560);
    EXPECT_FLOAT_EQ(j["money_targets"].get<float>(), 40);
    EXPECT_FLOAT_EQ(j["money_claim"].get<float>(), 2800);
    EXPECT_FLOAT_EQ(j["balance"].get<float>(), 4320);
    EXPECT_FLOAT_EQ(j["next_price"].get<float>(), 3000);
    EXPECT_EQ(j["squad_on_end_road"],
              nlohmann::json::parse(R"({"fire_rate": 3.5, "fire_range": 12.75, "power": 2})"));
    // A runner that never reached the end road has no squad figures.
    EXPECT_TRUE(LevelResultJson(LevelResult{})["squad_on_end_road"].is_null());
}

TEST(LevelResultsTest, ARunWithoutALevelSceneReportsNoLevels) {
    platform::Engine engine;
    LevelResults levels(engine);
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame();
        levels.AfterFrame();
    }
    RunReport report;
    levels.WriteTo(report);
    EXPECT_EQ(report.ToJson()["levels"], nlohmann::json::array());
}

}  // namespace
}  // namespace wingrun
