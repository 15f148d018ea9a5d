// The offer counters in the preference store, read by the offer panels when they open (the
// two watched counts) and held for offers that count showings. Static; each property reads its
// key with its default and writes the key when set. Leans on the preference store and the live
// offers record (the watched counts' defaults).
#pragma once

#include <string_view>

namespace General::Managers::RewardedScripts {

class PopUpData {
public:
    static constexpr std::string_view kUpgradeCloudLevelShownCountKey =
        "upgradeCloudLevelShownCount";
    static constexpr std::string_view kUpgradeCloudLevelWatchedCountKey =
        "upgradeCloudLevelWatchedCount";
    static constexpr std::string_view kUpgradeGlovesLevelShownCountKey =
        "upgradeGlovesLevelShownCount";
    static constexpr std::string_view kUpgradeGlovesLevelWatchedCountKey =
        "upgradeGlovesLevelWatchedCount";
    static constexpr std::string_view kSkinPopUpInitCountKey = "skinPopUpInitCount";

    // Default 0.
    static int UpgradeCloudLevelShownCount();
    static void SetUpgradeCloudLevelShownCount(int value);
    // Default: the live record's cloudLevelIndex (0 without a record manager).
    static int UpgradeCloudLevelWatchedCount();
    static void SetUpgradeCloudLevelWatchedCount(int value);
    // Default 0.
    static int UpgradeGlovesLevelShownCount();
    static void SetUpgradeGlovesLevelShownCount(int value);
    // Default: the live record's glovesIndex (0 without a record manager).
    static int UpgradeGlovesLevelWatchedCount();
    static void SetUpgradeGlovesLevelWatchedCount(int value);
    // Default 0.
    static int SkinPopUpInitCount();
    static void SetSkinPopUpInitCount(int value);
};

}  // namespace General::Managers::RewardedScripts
