// The persistent offers record: how far each reward line has been upgraded, stored as one
// compact JSON object under the preference "RewardedData". Read and written by the record's
// manager on creation and after every reward; plain data and its JSON form (nlohmann).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace General::Managers::RewardedScripts {

struct RewardedData {
    int machineIndex = 0;
    int endGameGunIndex = 0;
    int largerPoolIndex = 0;
    int glovesIndex = 0;
    int cloudLevelIndex = 0;
    int vacuumParticleIndex = 0;
    int upgradeVacuumMachineIndex = 0;
    // 0 marks a record that is not valid: it counts as absent.
    int version = 1;

    bool operator==(const RewardedData&) const = default;
};

// One compact JSON object with the eight fields as keys, in declared order.
std::string ToJson(const RewardedData& data);

// The record a stored text holds. A key that is missing keeps its constructed value; unknown
// keys are ignored. Nullopt, with the reason in `error`, when the text is not a JSON object or
// a known key does not hold a whole number in the 32-bit range.
std::optional<RewardedData> RewardedDataFromJson(std::string_view text, std::string& error);

}  // namespace General::Managers::RewardedScripts
