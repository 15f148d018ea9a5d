// The player's persistent stat levels (1-based; a stat without an entry counts as level 1 and
// a query writes that entry), value and price queries through the progression table, and the
// evolve events. A save participant: restored on level creation, captured on focus loss/quit.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "persistence/saveable.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/field_types.h"
#include "stats/progression.h"
#include "stats/stat.h"
#include "stats/stat_data.h"

namespace Dev::Scripts::StatSystem {

class Stats : public platform::Component, public Dev::Scripts::Saving::ISaveable {
public:
    // Raised after Stat::Evolve is upgraded, with the value at the new level.
    platform::Event<float> OnEvolved;
    // Raised by UpgradeEvolveStatTemporary (in-run evolution, no level change).
    platform::Event<> OnTemporaryEvolved;
    platform::AssetRef<Progression> progression;
    std::string id;
    bool saveStatsForActiveMap = false;
    // The stat-level map: the saved state.
    std::map<Stat, int> statLevelsDictionary;

    const std::string& ID() const { return id; }
    bool SaveStatsForActiveMap() const { return saveStatsForActiveMap; }

    int GetStatLevel(Stat stat);
    float GetStat(Stat stat);
    float GetNextLevelStat(Stat stat);
    int GetStatCost(Stat stat);
    int GetStatMaxLevel(Stat stat) const;
    bool HaveStat(Stat stat) const;
    bool IsStatOnMaxLevel(Stat stat) const;
    void UpgradeStat(Stat stat);
    void InvokeUpdateAction(Stat stat);
    void UpgradeEvolveStatTemporary();
    StatData CreateDefaultData() const;

    // Serialization callbacks of the content layer: before writing, an empty or blank id
    // becomes a new GUID; after reading, nothing.
    void OnBeforeSerialize();
    void OnAfterDeserialize() {}

    // State: {"<stat value>": level, ...}.
    nlohmann::json CaptureState() override;
    void RestoreState(const nlohmann::json& state) override;
    std::string_view FullTypeName() const override { return "Dev.Scripts.StatSystem.Stats"; }

private:
    // A stat without a row in the table keeps levels up to this.
    static constexpr std::int64_t kMaxSavedLevel = 1000000;

    // The authored table; a missing one is reported and queries answer 0.
    const Progression* TableOrReport() const;
    // A saved level (an integer) brought into 1 .. the stat's table length.
    int LevelInTable(Stat stat, const std::string& key, const nlohmann::json& saved) const;
};

}  // namespace Dev::Scripts::StatSystem
