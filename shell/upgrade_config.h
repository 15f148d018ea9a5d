// The second upgrade panel's configuration: prices, value steps and highest levels of its two
// fixed upgrades, add member and income. An authored data asset held by GameConfigBehaviour and
// read by the UpgradeManager on creation and at every refresh; never written by code.
#pragma once

namespace GameData {

struct UpgradeConfig {
    int addMemberUpgradeInitialPrice = 0;     // price at level 1
    int addMemberUpgradePriceIncrease = 0;    // price added per level above 1
    float addMemberUpgradeIncreaseValue = 0;  // value added per level above 1
    // Highest level that can still be bought; the level after it shows "Max Level".
    int addMemberUpgradeMaxLevel = 0;
    int incomeUpgradeInitialPrice = 0;
    int incomeUpgradePriceIncrease = 0;
    float incomeIncrease = 0;
    int incomeUpgradeMaxLevel = 0;
};

}  // namespace GameData
