// The offer kinds: the authored description of each kind (a data asset shared by every scene)
// and the entry that places a kind in a scene's offer list. Read when an offer is chosen and
// opened (the scheduler's routine, a pop-up opening); plain data, no engine calls.
#pragma once

#include <cstdint>
#include <memory>

namespace General::Managers::RewardedScripts {

enum class PopUpPropType : std::int32_t {
    DualShot = 0,
    LargerSomethings = 1,
    UpgradeCloudLevel = 2,
    UpgradeGloves = 3
};

// When in the level an offer is made.
enum class RewardedTimeType : std::int32_t { OnStart = 0, OnFinished = 1 };

// Data asset, one per offer kind. The asset is shared: a value written at run time stays for
// the rest of the application run. Whole numbers the game takes as unsigned are authored as
// ints; a negative level number simply never matches a level.
struct PopUpTypeData {
    RewardedScripts::PopUpPropType popUpPropType = RewardedScripts::PopUpPropType::DualShot;
    // The 1-based level number, as the save system counts it, on which the offer is made.
    int firsTimeShowLevelNumber = 0;
    // Authored; no behaviour reads it.
    int showRate = 0;
    // Set to 1 in memory when the offer is shown; never persisted, never read back.
    int showedCountSilBunu = 0;
    // 0 marks the kind as exhausted; any other value allows it.
    int maxUpgradeCount = 0;
    // When set, the offer may only be shown on the level firsTimeShowLevelNumber.
    bool isRequiredLevel = false;
    RewardedScripts::RewardedTimeType rewardedTimeType = RewardedScripts::RewardedTimeType::OnStart;

    RewardedScripts::PopUpPropType PopUpPropType() const { return popUpPropType; }
    int FirstTimeShowLevelNumber() const { return firsTimeShowLevelNumber; }
    int RequiredShownLevelNumber() const { return firsTimeShowLevelNumber; }
    int ShowRate() const { return showRate; }
    int MaxUpgradeCount() const { return maxUpgradeCount; }
    bool IsMax() const { return maxUpgradeCount == 0; }
    bool IsRequiredLevel() const { return isRequiredLevel; }
    void SetIsRequiredLevel(bool value) { isRequiredLevel = value; }
    RewardedScripts::RewardedTimeType RewardedTimeType() const { return rewardedTimeType; }
    // Written counts are kept in showedCountSilBunu; reading always gives 0.
    int ShowedCount() const { return 0; }
    void SetShowedCount(int value) { showedCountSilBunu = value; }
    int WatchedCount() const { return 0; }
};

// The element of a scene's offer list: the kind's shared asset (null when not authored).
struct PopUpProps {
    std::shared_ptr<RewardedScripts::PopUpTypeData> PopUpTypeData;
};

}  // namespace General::Managers::RewardedScripts
