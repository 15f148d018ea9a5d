// The per-identifier stat level records.
#include "stats/stat_data.h"

#include <algorithm>

namespace Dev::Scripts::StatSystem {

// Edits level records held in plain vectors, found by linear search. StatsData finds the record by
// id and passes the upgrade on to StatData; an unknown id or stat changes nothing.
void StatData::UpgradeStat(Stat stat) {
    auto it = std::find_if(statDataList.begin(), statDataList.end(),
                           [stat](const StatDataConfig& c) { return c.stat == stat; });
    if (it != statDataList.end())
        it->level += 1;
}

StatData* StatsData::FindStatDataByID(const std::string& id) {
    auto it = std::find_if(statsDataList.begin(), statsDataList.end(),
                           [&id](const StatData& d) { return d.id == id; });
    // Points into the vector, so adding or erasing records can invalidate it.
    return it != statsDataList.end() ? &*it : nullptr;
}

void StatsData::UpgradeStat(const std::string& id, Stat stat) {
    if (StatData* data = FindStatDataByID(id))
        data->UpgradeStat(stat);
}

void StatsData::ClearData(const std::string& id) {
    if (StatData* data = FindStatDataByID(id)) {
        // The pointer's distance from the first element is its index: the third record gives 2.
        statsDataList.erase(statsDataList.begin() + (data - statsDataList.data()));
    }
}

}  // namespace Dev::Scripts::StatSystem
