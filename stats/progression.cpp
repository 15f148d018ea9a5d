// Progression: lazily built lookup maps and the clamp-to-last-element level lookup.
#include "stats/progression.h"

#include <string>

#include "platform/core/log.h"

namespace Dev::Scripts::StatSystem {
namespace {

// Element level-1, the last element past the end, 0 for an empty array.
template <class T>
T ValueAtLevel(const std::vector<T>& values, int level) {
    // Answers per-level questions from the authored rows. A query first asks for the value or the
    // cost table, which is built from progressionData on first use and then kept, finds the stat's
    // array in it and lets ValueAtLevel pick the element. Rows edited after a table is built are
    // not seen by it.
    if (values.empty())
        return T{};
    if (static_cast<int>(values.size()) < level)
        return values.back();
    // Level 1 reads element 0, and levels below 1 are raised to it. With {10, 20, 30}, level 3
    // gives element 2, which is 30, while level 5 has already returned 30 above.
    return values[static_cast<std::size_t>(level < 1 ? 0 : level - 1)];
}

void ReportMissingRow(Stat stat) {
    platform::Log::Error("Progression has no row for stat " + std::string(StatName(stat)));
}

}  // namespace

Progression& Progression::operator=(const Progression& other) {
    progressionData = other.progressionData;
    // Both tables were built from the old rows and would go on answering for them. The next query
    // rebuilds the one it needs.
    lookupTable.reset();
    costLookupTable.reset();
    return *this;
}

const Progression::Table<float>& Progression::LookupTable() const {
    if (!lookupTable) {
        lookupTable.emplace();
        for (const ProgressionData& row : progressionData) {
            // Tested before the assignment below, whose operator[] creates the key; the other way
            // round, order would stay empty.
            if (!lookupTable->arrays.contains(row.stat))
                lookupTable->order.push_back(row.stat);
            lookupTable->arrays[row.stat] = row.levels;
        }
    }
    return *lookupTable;
}

const Progression::Table<std::int32_t>& Progression::CostLookupTable() const {
    if (!costLookupTable) {
        costLookupTable.emplace();
        for (const ProgressionData& row : progressionData) {
            if (!costLookupTable->arrays.contains(row.stat))
                costLookupTable->order.push_back(row.stat);
            costLookupTable->arrays[row.stat] = row.upgradeCosts;
        }
    }
    return *costLookupTable;
}

float Progression::GetStat(Stat stat, int level) const {
    const auto& arrays = LookupTable().arrays;
    auto it = arrays.find(stat);
    if (it == arrays.end()) {
        ReportMissingRow(stat);
        return 0;
    }
    return ValueAtLevel(it->second, level);
}

std::int32_t Progression::GetStatCost(Stat stat, int level) const {
    const auto& arrays = CostLookupTable().arrays;
    auto it = arrays.find(stat);
    if (it == arrays.end()) {
        ReportMissingRow(stat);
        return 0;
    }
    return ValueAtLevel(it->second, level);
}

int Progression::GetLevels(Stat stat) const {
    // Counts values, not prices, so the length of upgradeCosts has no say in the maximum level.
    const auto& arrays = LookupTable().arrays;
    auto it = arrays.find(stat);
    if (it == arrays.end()) {
        ReportMissingRow(stat);
        return 0;
    }
    return static_cast<int>(it->second.size());
}

std::vector<Stat> Progression::GetStatFields() const {
    return LookupTable().order;
}

}  // namespace Dev::Scripts::StatSystem
