// Tests for the per-identifier stat records: upgrade of the first matching entry, lookup by
// exact id, and removal.
#include "stats/stat_data.h"

#include <gtest/gtest.h>

namespace Dev::Scripts::StatSystem {
namespace {

// Entries for the same stat are not kept in step: the first goes from 1 to 2 and the second stays
// at 5. With no matching entry nothing is inserted, unlike in Stats, where an upgrade creates the
// level.
TEST(StatDataTest, UpgradeRaisesOnlyTheFirstMatchingEntry) {
    StatData data("a", {{Stat::Evolve, 1}, {Stat::Evolve, 5}});
    data.UpgradeStat(Stat::Evolve);
    EXPECT_EQ(data.statDataList[0].level, 2);
    EXPECT_EQ(data.statDataList[1].level, 5);

    StatData none("b", {});
    none.UpgradeStat(Stat::Evolve);
    EXPECT_TRUE(none.statDataList.empty());
}

// The two ids differ only in case, so a lookup that ignored case would return the first record,
// with level 1 and not 9.
TEST(StatDataTest, RecordsAreFoundUpgradedAndClearedByExactId) {
    StatsData all;
    all.statsDataList = {StatData("run", {{Stat::Evolve, 1}}),
                         StatData("Run", {{Stat::Evolve, 9}})};
    ASSERT_NE(all.FindStatDataByID("Run"), nullptr);
    EXPECT_EQ(all.FindStatDataByID("Run")->statDataList[0].level, 9);
    EXPECT_EQ(all.FindStatDataByID("missing"), nullptr);

    all.UpgradeStat("run", Stat::Evolve);
    // An unknown id is passed over without creating a record; the single record left at the end
    // confirms it.
    all.UpgradeStat("missing", Stat::Evolve);
    EXPECT_EQ(all.statsDataList[0].statDataList[0].level, 2);
    EXPECT_EQ(all.statsDataList[1].statDataList[0].level, 9);

    all.ClearData("run");
    all.ClearData("missing");
    ASSERT_EQ(all.statsDataList.size(), 1u);
    EXPECT_EQ(all.statsDataList[0].id, "Run");
}

}  // namespace
}  // namespace Dev::Scripts::StatSystem
