// The progression table: per stat, one value and one price per level (element i is level i+1;
// levels past the end repeat the last element). Data asset read by Stats on every query; its
// lookup maps are built once per asset instance on the first query that needs them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "stats/stat.h"

namespace Dev::Scripts::StatSystem {

struct ProgressionData {
    Stat stat = Stat::Evolve;
    std::vector<float> levels;
    std::vector<std::int32_t> upgradeCosts;
};

class Progression {
public:
    // Authored rows, in authored order.
    std::vector<ProgressionData> progressionData;

    Progression() = default;
    // Copies carry the rows only; each instance builds its own lookup maps.
    Progression(const Progression& other) : progressionData(other.progressionData) {}
    Progression& operator=(const Progression& other);

    // A stat without a row is an authoring fault: reported in one line, the result is 0.
    float GetStat(Stat stat, int level) const;
    std::int32_t GetStatCost(Stat stat, int level) const;
    // The maximum level: the length of the stat's value array.
    int GetLevels(Stat stat) const;
    // The stats of the value table, in order of their first row.
    std::vector<Stat> GetStatFields() const;

private:
    // A later row for the same stat replaces an earlier one's array; the stat keeps the
    // position of its first row.
    template <class T>
    struct Table {
        std::vector<Stat> order;
        std::map<Stat, std::vector<T>> arrays;
    };
    const Table<float>& LookupTable() const;
    const Table<std::int32_t>& CostLookupTable() const;

    mutable std::optional<Table<float>> lookupTable;
    mutable std::optional<Table<std::int32_t>> costLookupTable;
};

}  // namespace Dev::Scripts::StatSystem
