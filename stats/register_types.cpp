// The authored fields of the stat system, named as in the code.
#include "stats/register_types.h"

#include "platform/content/registry.h"
#include "stats/progression.h"
#include "stats/stat_data.h"
#include "stats/stats.h"

// Ties the authored names of the stat enum, the plain records, the progression asset and the Stats
// component to the C++ members that hold their values. The record types are registered ahead of
// the types whose lists contain them.
void RegisterStatsTypes(platform::TypeRegistry& registry) {
    using namespace Dev::Scripts::StatSystem;
    registry.Enum<Stat>("Dev.Scripts.StatSystem.Stat", {{"Evolve", Stat::Evolve}});
    // Element i of both lists belongs to level i + 1. The upper bound of 1e9 for costs fits the
    // std::int32_t elements, which end at 2147483647.
    registry.Struct<ProgressionData>("Dev.Scripts.StatSystem.ProgressionData")
        .Field("stat", &ProgressionData::stat)
        .Field("levels", &ProgressionData::levels, platform::field::Range(0, 100000))
        .Field("upgradeCosts", &ProgressionData::upgradeCosts, platform::field::Range(0, 1e9));
    registry.Struct<StatDataConfig>("Dev.Scripts.StatSystem.StatDataConfig")
        .Field("stat", &StatDataConfig::stat)
        .Field("level", &StatDataConfig::level);
    registry.Struct<StatData>("Dev.Scripts.StatSystem.StatData")
        .Field("id", &StatData::id)
        .Field("statDataList", &StatData::statDataList);
    registry.Struct<StatsData>("Dev.Scripts.StatSystem.StatsData")
        .Field("statsDataList", &StatsData::statsDataList);
    registry.Asset<Progression>("Dev.Scripts.StatSystem.Progression")
        .Field("progressionData", &Progression::progressionData);
    // Only authored fields are listed; statLevelsDictionary is saved state and travels through
    // CaptureState and RestoreState instead.
    registry.Component<Stats>("Dev.Scripts.StatSystem.Stats")
        .Field("progression", &Stats::progression)
        .Field("id", &Stats::id)
        .Field("saveStatsForActiveMap", &Stats::saveStatsForActiveMap);
}
