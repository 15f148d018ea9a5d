// Per-identifier stat level records (stat and level pairs grouped by a Stats id). Plain
// serializable data; the save path does not use them, they are kept for tools and variants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/stat.h"

namespace Dev::Scripts::StatSystem {

struct StatDataConfig {
    Stat stat = Stat::Evolve;
    std::int32_t level = 0;

    StatDataConfig() = default;
    StatDataConfig(Stat statOf, std::int32_t levelOf) : stat(statOf), level(levelOf) {}
};

struct StatData {
    std::string id;
    std::vector<StatDataConfig> statDataList;

    StatData() = default;
    StatData(std::string idOf, std::vector<StatDataConfig> list)
        : id(std::move(idOf)), statDataList(std::move(list)) {}

    // Adds 1 to the first entry of `stat`; nothing when there is none.
    void UpgradeStat(Stat stat);
};

struct StatsData {
    std::vector<StatData> statsDataList;

    // The first record with exactly this id, or null.
    StatData* FindStatDataByID(const std::string& id);
    void UpgradeStat(const std::string& id, Stat stat);
    void ClearData(const std::string& id);
};

}  // namespace Dev::Scripts::StatSystem
