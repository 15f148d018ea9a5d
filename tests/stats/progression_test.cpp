// Tests for Progression: values and prices per level, levels past the table, empty arrays,
// repeated rows, the field order and a stat without a row.
#include "stats/progression.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace Dev::Scripts::StatSystem {
namespace {

// Six values but only three prices, so the two arrays run out at different levels: at level 4 the
// value is still read from the table, while the price already stays at 225.
Progression SixLevels() {
    Progression table;
    table.progressionData.push_back({Stat::Evolve, {5, 10, 15, 20, 25, 30}, {100, 150, 225}});
    return table;
}

// Levels count from 1, so level 3 reads the third elements, 15 and 225. Level 7 has no element and
// takes the last ones, 30 and 225. The number of levels follows the values, giving 6 and not 3.
TEST(ProgressionTest, LevelLookupClampsToTheLastElement) {
    const Progression table = SixLevels();
    const struct {
        int level;
        float value;
        int cost;
    } cases[] = {{1, 5, 100},  {2, 10, 150}, {3, 15, 225},
                 {6, 30, 225}, {7, 30, 225}, {100, 30, 225}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetStat(Stat::Evolve, c.level), c.value) << "level " << c.level;
        EXPECT_EQ(table.GetStatCost(Stat::Evolve, c.level), c.cost) << "level " << c.level;
    }
    EXPECT_EQ(table.GetLevels(Stat::Evolve), 6);
}

// With no last element to fall back on, a lookup must answer zero and not index into the empty
// array.
TEST(ProgressionTest, EmptyArraysGiveZero) {
    Progression table;
    table.progressionData.push_back({Stat::Evolve, {}, {}});
    for (int level : {1, 2, 50}) {
        EXPECT_EQ(table.GetStat(Stat::Evolve, level), 0.0f);
        EXPECT_EQ(table.GetStatCost(Stat::Evolve, level), 0);
    }
    EXPECT_EQ(table.GetLevels(Stat::Evolve), 0);
}

// The later row replaces the earlier one whole, with no merging: the price at level 2 is 80, and
// the stat is listed once.
TEST(ProgressionTest, ALaterRowForTheSameStatReplacesTheEarlierOne) {
    Progression table;
    table.progressionData.push_back({Stat::Evolve, {1, 2}, {10}});
    table.progressionData.push_back({Stat::Evolve, {7, 8, 9}, {70, 80}});
    EXPECT_EQ(table.GetStat(Stat::Evolve, 1), 7.0f);
    EXPECT_EQ(table.GetStatCost(Stat::Evolve, 2), 80);
    EXPECT_EQ(table.GetLevels(Stat::Evolve), 3);
    EXPECT_EQ(table.GetStatFields(), std::vector<Stat>{Stat::Evolve});
}

TEST(ProgressionTest, TablesAreBuiltOnceSoLaterEditsAreNotSeen) {
    Progression table = SixLevels();
    EXPECT_EQ(table.GetStat(Stat::Evolve, 1), 5.0f);
    // The first GetStat has already built the value table, so this edit goes unnoticed. Code that
    // changes rows has to do so before the first lookup.
    table.progressionData[0].levels[0] = 99;
    EXPECT_EQ(table.GetStat(Stat::Evolve, 1), 5.0f);
    // The cost table is built on its own first use, from the rows as they are then.
    table.progressionData[0].upgradeCosts[0] = 1;
    EXPECT_EQ(table.GetStatCost(Stat::Evolve, 1), 1);
}

// The three lookups report one error each, so repeated queries log repeatedly.
TEST(ProgressionTest, AStatWithoutARowIsReportedAndGivesZero) {
    Progression table;
    platform::LogCapture log;
    EXPECT_EQ(table.GetStat(Stat::Evolve, 1), 0.0f);
    EXPECT_EQ(table.GetStatCost(Stat::Evolve, 1), 0);
    EXPECT_EQ(table.GetLevels(Stat::Evolve), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("no row for stat Evolve"));
    EXPECT_TRUE(table.GetStatFields().empty());
}

}  // namespace
}  // namespace Dev::Scripts::StatSystem
