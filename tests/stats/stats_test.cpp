// Tests for Stats: level-1 insertion by queries, upgrades and the evolve events, the max-level
// test, temporary evolution, default data, the identifier and the save state.
#include "stats/stats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "persistence/saveable_entity.h"
#include "persistence/saving_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace Dev::Scripts::StatSystem {
namespace {

// Runs Stats against a table with a single row for `Stat::Evolve`: six values, so six levels, and
// just three costs. Each fixture test gets a new engine, table and component from SetUp, so its
// level map starts empty. The tests drive the component through its queries and upgrades or write
// `statLevelsDictionary` directly to reach a given level, then read back the map, the raised
// events and the captured log. Many level queries insert a missing entry, so the order of checks
// inside a test matters. The save test and the test without a table build their own scene, as they
// need a data folder or a missing `progression`.
class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.progressionData.push_back({Stat::Evolve, {10, 20, 30, 40, 50, 60}, {100, 200, 300}});
        stats = engine.ActiveScene().CreateGameObject("stats")->AddComponent<Stats>();
        stats->progression = AssetOf(table);
    }

    platform::Engine engine;
    Progression table;
    Stats* stats = nullptr;
};

TEST_F(StatsTest, AQueryOnAFreshMapInsertsLevelOne) {
    EXPECT_FALSE(stats->HaveStat(Stat::Evolve));
    // This call does the inserting. The `HaveStat` check must come before it to see the empty map,
    // and the one after it sees the new entry.
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 1);
    EXPECT_TRUE(stats->HaveStat(Stat::Evolve));
    // `at` throws on a missing key, whereas `operator[]` would insert a zero and hide a missing
    // entry.
    EXPECT_EQ(stats->statLevelsDictionary.at(Stat::Evolve), 1);
}

TEST_F(StatsTest, ValueAndCostQueriesInsertAndReadTheCurrentLevel) {
    EXPECT_EQ(stats->GetStat(Stat::Evolve), 10.0f);
    EXPECT_TRUE(stats->HaveStat(Stat::Evolve));
    // Levels count from 1, so level 3 reads the third value, 30, the next level reads the fourth,
    // 40, and the cost is the third one, 300.
    stats->statLevelsDictionary[Stat::Evolve] = 3;
    EXPECT_EQ(stats->GetStat(Stat::Evolve), 30.0f);
    EXPECT_EQ(stats->GetNextLevelStat(Stat::Evolve), 40.0f);
    EXPECT_EQ(stats->GetStatCost(Stat::Evolve), 300);
    // Level 6 is the last of the values and already past the three costs, so both queries must
    // stop at the last element of their own list: 60 and 300.
    stats->statLevelsDictionary[Stat::Evolve] = 6;
    EXPECT_EQ(stats->GetNextLevelStat(Stat::Evolve), 60.0f) << "past the table: the last value";
    EXPECT_EQ(stats->GetStatCost(Stat::Evolve), 300);
}

TEST_F(StatsTest, UpgradeOnAFreshMapGoesToLevelTwoAndRaisesOnEvolved) {
    std::vector<float> raised;
    stats->OnEvolved.Add([&](float v) { raised.push_back(v); });
    // The missing entry counts as level 1 before the upgrade, so the first call ends at 2 and not
    // at 1.
    stats->UpgradeStat(Stat::Evolve);
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 2);
    stats->UpgradeStat(Stat::Evolve);
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 3);
    // The event carries the value of the level just reached: 20 for level 2, then 30 for level 3.
    EXPECT_EQ(raised, (std::vector<float>{20, 30}));
}

TEST_F(StatsTest, UpgradeOfAStatWithoutActionWarnsAndStillRaisesTheLevel) {
    // This value has no row in the fixture's table, and an upgrade of it has no event to raise.
    const Stat unknown = static_cast<Stat>(7);
    int raised = 0;
    stats->OnEvolved.Add([&](float) { ++raised; });
    platform::LogCapture log;
    stats->UpgradeStat(unknown);
    EXPECT_TRUE(log.Contains("Stat have no action"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(raised, 0);
    // The level moves from an implied 1 to 2 although the listener stayed silent.
    EXPECT_EQ(stats->statLevelsDictionary.at(unknown), 2);
}

TEST_F(StatsTest, MaxLevelTestUsesEquality) {
    EXPECT_EQ(stats->GetStatMaxLevel(Stat::Evolve), 6);
    // These checks must run before the loop below writes an entry, since they cover the empty map.
    EXPECT_TRUE(stats->IsStatOnMaxLevel(Stat::Evolve)) << "no entry counts as at the maximum";
    EXPECT_FALSE(stats->HaveStat(Stat::Evolve)) << "neither test inserts an entry";
    // Level 7 is the telling case: it lies above the maximum of 6 yet does not count as at it, so
    // a test with `>=` in place of equality would fail here.
    const struct {
        int level;
        bool atMax;
    } cases[] = {{1, false}, {5, false}, {6, true}, {7, false}};
    for (const auto& c : cases) {
        stats->statLevelsDictionary[Stat::Evolve] = c.level;
        EXPECT_EQ(stats->IsStatOnMaxLevel(Stat::Evolve), c.atMax) << "level " << c.level;
    }
}

TEST_F(StatsTest, TemporaryEvolutionRaisesItsEventAndLeavesLevelsAlone) {
    int raised = 0;
    stats->OnTemporaryEvolved.Add([&] { ++raised; });
    platform::LogCapture log;
    stats->UpgradeEvolveStatTemporary();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("upgraded temp"));
    // An empty map shows that not even a level 1 entry was inserted, unlike after an ordinary
    // upgrade.
    EXPECT_TRUE(stats->statLevelsDictionary.empty());

    // With no listener left, the second call must still run through and leave the map empty.
    stats->OnTemporaryEvolved.Clear();
    stats->UpgradeEvolveStatTemporary();
    EXPECT_TRUE(stats->statLevelsDictionary.empty());
}

TEST_F(StatsTest, DefaultDataHasLevelOnePerTableStat) {
    stats->id = "stats-id";
    StatData data = stats->CreateDefaultData();
    EXPECT_EQ(data.id, "stats-id");
    // The table has one row, so one entry is expected. The assertion also guards the indexing
    // below.
    ASSERT_EQ(data.statDataList.size(), 1u);
    EXPECT_EQ(data.statDataList[0].stat, Stat::Evolve);
    EXPECT_EQ(data.statDataList[0].level, 1);
}

TEST_F(StatsTest, BlankIdentifiersBecomeAGuidBeforeSerialization) {
    // `regex_match` needs the whole string to fit, so leftover blanks around the GUID would fail
    // the test.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // Spaces, tabs and line breaks count as blank, not just the empty string.
    for (const char* blank : {"", "   ", "\t\n"}) {
        stats->id = blank;
        stats->OnBeforeSerialize();
        EXPECT_TRUE(std::regex_match(stats->ID(), guid)) << "\"" << stats->ID() << "\"";
    }
    stats->id = "kept";
    stats->OnBeforeSerialize();
    EXPECT_EQ(stats->ID(), "kept");
}

// The save file is where the component is serialised: writing it settles a blank identifier.
TEST(StatsSaveTest, SavingTheGameGivesABlankIdentifierItsGuid) {
    // The folder is declared before the engine and so is destroyed after it.
    TempDataDir dir{"wingrun-stats-save"};
    EngineOnDataDir engine{dir.path()};
    platform::GameObject* go = engine->ActiveScene().CreateGameObject("Stats");
    go->AddComponent<Dev::Scripts::Saving::SaveableEntity>()->uniqueIdentifier = "stats";
    auto* stats = go->AddComponent<Stats>();
    auto* saving = engine->ActiveScene()
                       .CreateGameObject("Saving")
                       ->AddComponent<Dev::Scripts::Saving::SavingSystem>();
    engine->RunFrame();
    // Adding the component and running a frame leave the identifier blank, which ties the GUID
    // found below to the save.
    ASSERT_TRUE(stats->ID().empty());
    saving->Save();
    EXPECT_TRUE(std::regex_match(
        stats->ID(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << "\"" << stats->ID() << "\"";
    // A copy of the string, so the comparison after the second save is with the earlier value.
    const std::string first = stats->ID();
    saving->Save();
    EXPECT_EQ(stats->ID(), first) << "a settled identifier stays";
}

TEST_F(StatsTest, CaptureThenRestoreKeepsEveryLevel) {
    stats->statLevelsDictionary[Stat::Evolve] = 4;
    const nlohmann::json state = stats->CaptureState();
    // The key is the stat's number written as text and the value is its level, so Evolve at level
    // 4 gives "0": 4.
    EXPECT_EQ(state, (nlohmann::json{{"0", 4}}));
    // Without clearing, the old 4 would still be in the map and the check would pass even if the
    // restore did nothing. After clearing, a lost level would show up as 1.
    stats->statLevelsDictionary.clear();
    stats->RestoreState(state);
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 4);
}

// A tampered save: levels outside the stat's table (six levels) are brought into it, each with
// one warning naming the stat; a stat without a row keeps any level up to a bound of sense.
TEST_F(StatsTest, RestoredLevelsOutsideTheTableAreBroughtIntoIt) {
    struct Case {
        nlohmann::json state;
        int expected;
    };
    // Levels below 1 become 1 and those above 6 become 6. The two 64-bit values must be compared
    // with the bounds before any narrowing: cut down to a 32-bit int both would typically turn
    // into -1 and end at level 1 instead of 6.
    const Case cases[] = {
        {nlohmann::json{{"0", 0}}, 1},
        {nlohmann::json{{"0", -5}}, 1},
        {nlohmann::json{{"0", 7}}, 6},
        {nlohmann::json{{"0", 2147483647}}, 6},
        {nlohmann::json{{"0", 9223372036854775807LL}}, 6},
        {nlohmann::json{{"0", 18446744073709551615ULL}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.dump());
        // A new capture for each case keeps the count at one warning. That count matters in the
        // later cases, where the level is already 6 from the case before.
        platform::LogCapture log;
        stats->RestoreState(c.state);
        EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), c.expected);
        ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("stat 0"));
        EXPECT_TRUE(log.Contains("outside its table (1 to 6)"));
    }
    platform::LogCapture log;
    // Level 6 is the inclusive upper bound and stat 3 has no row to be measured against, so both
    // are kept and nothing is logged.
    stats->RestoreState(nlohmann::json{{"0", 6}, {"3", 40}});
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 6);
    EXPECT_EQ(stats->statLevelsDictionary.at(static_cast<Stat>(3)), 40);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(StatsTest, RestoreOfAnotherShapeIsReportedAndKeepsTheMap) {
    // Level 2 differs from the levels in the bad states and from the 1 a query would insert, so a
    // partial restore or a cleared map would both show.
    stats->statLevelsDictionary[Stat::Evolve] = 2;
    // The cases are a bare number, an array, a level that is text, a key that is not a number, and
    // a good entry beside a bad one. In the last, the valid level 5 must not be applied either: a
    // restore takes the whole state or nothing.
    const nlohmann::json bad[] = {
        nlohmann::json(3),
        nlohmann::json::array({1, 2}),
        nlohmann::json{{"0", "three"}},
        nlohmann::json{{"evolve", 3}},
        nlohmann::json{{"0", 5}, {"x", 1}},
    };
    for (const nlohmann::json& state : bad) {
        platform::LogCapture log;
        stats->RestoreState(state);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << state.dump();
        EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 2) << state.dump();
    }
}

TEST(StatsWithoutTableTest, QueriesAreReportedAndAnswerZeroButLevelsStillWork) {
    platform::Engine engine;
    auto* stats = engine.ActiveScene().CreateGameObject("stats")->AddComponent<Stats>();
    // The identifier is set before the first query because the logged message names it.
    stats->id = "lonely";
    platform::LogCapture log;
    EXPECT_EQ(stats->GetStat(Stat::Evolve), 0.0f);
    EXPECT_EQ(stats->GetStatMaxLevel(Stat::Evolve), 0);
    EXPECT_TRUE(log.Contains("Stats \"lonely\" has no progression table"));
    // Levels live in the component's own map, so the upgrade still goes from an implied 1 to 2
    // with no table to read a value from.
    stats->UpgradeStat(Stat::Evolve);
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 2);
}

}  // namespace
}  // namespace Dev::Scripts::StatSystem
