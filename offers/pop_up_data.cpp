// PopUpData: the five counters over the preference store.
#include "offers/pop_up_data.h"

#include "offers/rewarded_data_manager.h"
#include "persistence/preference_store.h"

namespace General::Managers::RewardedScripts {
namespace {

// Keeps five integer counters in the preference store, each under its own key. Nothing is cached
// here, so each getter asks the store again. The two watched counts take their default from the
// live offers record, which LiveRecord finds, or null when there is no record manager. The setters
// store the value as given, with no range check, and leave the record untouched.
const RewardedData* LiveRecord() {
    const RewardedDataManager* manager = RewardedDataManager::Instance();
    return manager != nullptr ? &manager->rewardedData : nullptr;
}

}  // namespace

int PopUpData::UpgradeCloudLevelShownCount() {
    return PreferenceStore::GetInt(kUpgradeCloudLevelShownCountKey, 0);
}
void PopUpData::SetUpgradeCloudLevelShownCount(int value) {
    PreferenceStore::SetInt(kUpgradeCloudLevelShownCountKey, value);
}

int PopUpData::UpgradeCloudLevelWatchedCount() {
    const RewardedData* record = LiveRecord();
    // The record counts only while the key is unset: with cloudLevelIndex 3 the result is 3, and
    // after a stored 1 it is 1 whatever the record says. The default isn't written back, so until
    // then the result follows the record.
    return PreferenceStore::GetInt(kUpgradeCloudLevelWatchedCountKey,
                                   record != nullptr ? record->cloudLevelIndex : 0);
}
void PopUpData::SetUpgradeCloudLevelWatchedCount(int value) {
    PreferenceStore::SetInt(kUpgradeCloudLevelWatchedCountKey, value);
}

int PopUpData::UpgradeGlovesLevelShownCount() {
    return PreferenceStore::GetInt(kUpgradeGlovesLevelShownCountKey, 0);
}
void PopUpData::SetUpgradeGlovesLevelShownCount(int value) {
    PreferenceStore::SetInt(kUpgradeGlovesLevelShownCountKey, value);
}

int PopUpData::UpgradeGlovesLevelWatchedCount() {
    const RewardedData* record = LiveRecord();
    // Falls back in the same way, but on glovesIndex; storing one watched count leaves the other
    // on its default.
    return PreferenceStore::GetInt(kUpgradeGlovesLevelWatchedCountKey,
                                   record != nullptr ? record->glovesIndex : 0);
}
void PopUpData::SetUpgradeGlovesLevelWatchedCount(int value) {
    PreferenceStore::SetInt(kUpgradeGlovesLevelWatchedCountKey, value);
}

int PopUpData::SkinPopUpInitCount() {
    return PreferenceStore::GetInt(kSkinPopUpInitCountKey, 0);
}
// Replaces the count and doesn't add to it: to count one more after 4, the caller passes 5.
void PopUpData::SetSkinPopUpInitCount(int value) {
    PreferenceStore::SetInt(kSkinPopUpInitCountKey, value);
}

}  // namespace General::Managers::RewardedScripts
