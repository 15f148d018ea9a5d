// RewardedData's JSON form: written key by key in declared order, read leniently per key.
#include "offers/rewarded_data.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace General::Managers::RewardedScripts {
namespace {

using Field = int RewardedData::*;

// The stored keys in declared order, each with its field.
constexpr std::array<std::pair<const char*, Field>, 8> kFields = {{
    {"machineIndex", &RewardedData::machineIndex},
    {"endGameGunIndex", &RewardedData::endGameGunIndex},
    {"largerPoolIndex", &RewardedData::largerPoolIndex},
    {"glovesIndex", &RewardedData::glovesIndex},
    {"cloudLevelIndex", &RewardedData::cloudLevelIndex},
    {"vacuumParticleIndex", &RewardedData::vacuumParticleIndex},
    {"upgradeVacuumMachineIndex", &RewardedData::upgradeVacuumMachineIndex},
    {"version", &RewardedData::version},
}};

// The unsigned case is tested first because the library also counts unsigned numbers as integers,
// and reading one above the signed 64-bit range as int64 would wrap it to a negative. So
// 3000000000 fails in the first branch, -5 passes in the second, and 2.0 is rejected because it is
// held as a floating-point number.
bool IsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!value.is_number_integer())
        return false;
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::string ToJson(const RewardedData& data) {
    // The ordered variant keeps insertion order; plain json sorts its keys and would write
    // cloudLevelIndex first.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, field] : kFields) out[key] = data.*field;
    return out.dump();
}

std::optional<RewardedData> RewardedDataFromJson(std::string_view text, std::string& error) {
    // The false argument turns parse exceptions off, so broken text comes back as a discarded
    // value.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Starts from the member initialisers, so a record without "version" gets 1 and counts as
    // valid.
    RewardedData data;
    for (const auto& [key, field] : kFields) {
        const auto it = parsed.find(key);
        if (it == parsed.end())
            continue;
        // Checked before the read because get<int>() converts silently and would turn 2.5 into 2.
        if (!IsInt32(*it)) {
            error = std::string("\"") + key + "\" is not a 32-bit whole number";
            return std::nullopt;
        }
        data.*field = it->get<int>();
    }
    return data;
}

}  // namespace General::Managers::RewardedScripts
