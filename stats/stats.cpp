// Stats: the stat-level map, its queries through the progression table, and its save state.
#include "stats/stats.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Dev::Scripts::StatSystem {
namespace {

// A stat key of the saved map: the enumeration value in decimal.
std::optional<Stat> ParseStatKey(const std::string& key) {
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be a number that fits 32 bits: "0" gives Evolve, while "", "0x" and
    // "3000000000" are refused.
    if (key.empty() || ec != std::errc() || ptr != key.data() + key.size())
        return std::nullopt;
    // The value is not checked against the enumeration, so a key such as "7" stays in the map and
    // is written back by the next capture.
    return static_cast<Stat>(value);
}

}  // namespace

int Stats::GetStatLevel(Stat stat) {
    // try_emplace writes 1 only when the entry is missing, so an existing level is untouched.
    // After this call HaveStat is true and the entry is part of the captured state.
    return statLevelsDictionary.try_emplace(stat, 1).first->second;
}

const Progression* Stats::TableOrReport() const {
    const Progression* table = progression.Get();
    if (table == nullptr)
        platform::Log::Error("Stats \"" + id + "\" has no progression table");
    return table;
}

float Stats::GetStat(Stat stat) {
    // The level is read before the table, so the entry is created even when the table is missing
    // and the result is 0.
    const int level = GetStatLevel(stat);
    const Progression* table = TableOrReport();
    return table != nullptr ? table->GetStat(stat, level) : 0;
}

float Stats::GetNextLevelStat(Stat stat) {
    const int level = GetStatLevel(stat);
    const Progression* table = TableOrReport();
    // Looks one level ahead without raising the stored level: at level 3 it reads the value of
    // level 4.
    return table != nullptr ? table->GetStat(stat, level + 1) : 0;
}

int Stats::GetStatCost(Stat stat) {
    const int level = GetStatLevel(stat);
    const Progression* table = TableOrReport();
    return table != nullptr ? table->GetStatCost(stat, level) : 0;
}

int Stats::GetStatMaxLevel(Stat stat) const {
    const Progression* table = TableOrReport();
    return table != nullptr ? table->GetLevels(stat) : 0;
}

bool Stats::HaveStat(Stat stat) const {
    return statLevelsDictionary.contains(stat);
}

bool Stats::IsStatOnMaxLevel(Stat stat) const {
    auto it = statLevelsDictionary.find(stat);
    // A stat without an entry answers true without consulting the table, and this lookup adds no
    // entry.
    return it == statLevelsDictionary.end() || it->second == GetStatMaxLevel(stat);
}

void Stats::UpgradeStat(Stat stat) {
    // A missing entry counts as level 1, so its first upgrade stores 2; an existing 3 becomes 4.
    // No maximum is applied here.
    auto [it, inserted] = statLevelsDictionary.try_emplace(stat, 2);
    if (!inserted)
        it->second += 1;
    // Runs after the level has changed, so listeners receive the value of the new level.
    InvokeUpdateAction(stat);
}

void Stats::InvokeUpdateAction(Stat stat) {
    if (stat != Stat::Evolve) {
        platform::Log::Warning("Stat have no action");
        return;
    }
    OnEvolved.Invoke(GetStat(Stat::Evolve));
}

void Stats::UpgradeEvolveStatTemporary() {
    OnTemporaryEvolved.Invoke();
    platform::Log::Message("upgraded temp");
}

// Builds a fresh record with each stat of the table at level 1, ignoring the current levels.
// Without a table the list is empty.
StatData Stats::CreateDefaultData() const {
    std::vector<StatDataConfig> list;
    if (const Progression* table = TableOrReport()) {
        for (Stat stat : table->GetStatFields()) list.emplace_back(stat, 1);
    }
    return StatData(id, std::move(list));
}

void Stats::OnBeforeSerialize() {
    // An empty id also counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter matters because isspace is undefined for negative values.
    const bool blank =
        std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank)
        id = platform::Random::NewGuidText();
}

// The save's capture is where this component is serialised: the identifier is settled first.
nlohmann::json Stats::CaptureState() {
    OnBeforeSerialize();
    // Starting from an object makes an empty map save as {} rather than null, which RestoreState
    // would refuse. Evolve at level 3 is saved as {"0": 3}.
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [stat, level] : statLevelsDictionary) {
        state[std::to_string(static_cast<std::int32_t>(stat))] = level;
    }
    return state;
}

// The whole state is checked before anything is adopted, so a damaged entry changes nothing.
// A level outside its stat's table (below 1, past the table's last level) is brought into it
// after one warning naming the stat.
void Stats::RestoreState(const nlohmann::json& state) {
    std::map<Stat, int> levels;
    bool valid = state.is_object();
    for (auto it = state.begin(); valid && it != state.end(); ++it) {
        std::optional<Stat> stat = ParseStatKey(it.key());
        // A level written as 3.0 is refused. LevelInTable relies on this check, because it reads
        // the number as an integer.
        valid = stat && it->is_number_integer();
        if (valid)
            levels[*stat] = LevelInTable(*stat, it.key(), *it);
    }
    if (!valid) {
        platform::Log::Error("saved stat levels of Stats \"" + id +
                             "\" are not a map of stat to level; levels kept");
        return;
    }
    // Replaces the map instead of merging: a stat missing from the save loses its entry and counts
    // as level 1 again. No event is raised.
    statLevelsDictionary = std::move(levels);
}

int Stats::LevelInTable(Stat stat, const std::string& key, const nlohmann::json& saved) const {
    // Reads the reference directly rather than through TableOrReport, so a missing table only
    // widens the accepted range and logs nothing here.
    const Progression* table = progression.Get();
    const std::vector<Stat> fields =
        table != nullptr ? table->GetStatFields() : std::vector<Stat>{};
    const bool inTable = std::find(fields.begin(), fields.end(), stat) != fields.end();
    const int tableLevels = inTable ? table->GetLevels(stat) : 0;
    // A missing table, missing row or empty value list falls back to kMaxSavedLevel, which also
    // keeps the upper bound at 1 or more, as clamp requires.
    const std::int64_t highest = tableLevels >= 1 ? tableLevels : kMaxSavedLevel;
    // Saved numbers past 64 bits read as unsigned; either way they are past the highest.
    const std::int64_t level = saved.is_number_unsigned() && saved.get<std::uint64_t>() > INT64_MAX
                                   ? INT64_MAX
                                   : saved.get<std::int64_t>();
    // With ten levels in the table, 0 becomes 1, 12 becomes 10 and 7 stays 7.
    const std::int64_t kept = std::clamp<std::int64_t>(level, 1, highest);
    if (kept != level) {
        platform::Log::Warning("saved level " + saved.dump() + " of stat " + key + " of Stats \"" +
                               id + "\" is outside its table (1 to " + std::to_string(highest) +
                               "); it reads as " + std::to_string(kept));
    }
    // The cast cannot overflow, because the upper bound is either an int or kMaxSavedLevel.
    return static_cast<int>(kept);
}

}  // namespace Dev::Scripts::StatSystem
