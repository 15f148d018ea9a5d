// RewardedDataManager: load, start over and save of the offers record.
#include "offers/rewarded_data_manager.h"

#include <optional>
#include <string>

#include "persistence/preference_store.h"
#include "platform/core/log.h"
#include "shell/level_canvas_manager.h"

namespace General::Managers::RewardedScripts {

void RewardedDataManager::Awake() {
    if (!Register())
        return;
    LoadSaveDate();
}

void RewardedDataManager::LoadSaveDate() {
    if (PreferenceStore::HasKey(kPrefKey)) {
        std::string error;
        const std::string stored = PreferenceStore::GetString(kPrefKey);
        if (std::optional<RewardedData> loaded = RewardedDataFromJson(stored, error)) {
            rewardedData = *loaded;
            if (rewardedData.version != 0)
                return;
        } else {
            platform::Log::Error(
                "Preference \"RewardedData\": the stored offers record cannot be read (" + error +
                "); starting from the first record");
        }
    }
    SetFirstData();
}

void RewardedDataManager::SetFirstData() {
    // The reload happens after this frame, so the record below is stored before it.
    if (LevelCanvasManager* canvases = LevelCanvasManager::Instance())
        canvases->RestartLevel();
    PreferenceStore::SetString(kPrefKey, ToJson(firstRewardedData));
    // The live record is a copy read back from the store: later rewards leave the authored
    // first record as it is.
    std::string error;
    rewardedData = RewardedDataFromJson(PreferenceStore::GetString(kPrefKey), error)
                       .value_or(firstRewardedData);
}

void RewardedDataManager::SaveData() {
    PreferenceStore::SetString(kPrefKey, ToJson(rewardedData));
}

void RewardedDataManager::Store(int RewardedData::*field, int value) {
    rewardedData.*field = value;
    SaveData();
}

}  // namespace General::Managers::RewardedScripts
