// The live offers record of the scene: loaded from the preference "RewardedData" on creation
// (Awake), or started over from the authored first record when there is none, it is not
// valid (version 0) or it cannot be read; written whole after every change. A per-scene
// singleton; leans on the preference store and the level canvases (the reload on a start-over).
#pragma once

#include <string_view>

#include "base/singleton.h"
#include "offers/rewarded_data.h"

namespace General::Managers::RewardedScripts {

class RewardedDataManager : public NonPersistentSingleton<RewardedDataManager> {
public:
    static constexpr std::string_view kPrefKey = "RewardedData";

    // The live record; other components read it through the singleton.
    RewardedData rewardedData;
    // --- authored: the record to start from
    RewardedData firstRewardedData;

    void Awake() override;

    // Each reads its field; each setter stores the field, then writes the whole record.
    int MachineIndex() const { return rewardedData.machineIndex; }
    void SetMachineIndex(int value) { Store(&RewardedData::machineIndex, value); }
    int EndGameGunIndex() const { return rewardedData.endGameGunIndex; }
    void SetEndGameGunIndex(int value) { Store(&RewardedData::endGameGunIndex, value); }
    int LargerPoolIndex() const { return rewardedData.largerPoolIndex; }
    void SetLargerPoolIndex(int value) { Store(&RewardedData::largerPoolIndex, value); }
    int GlovesIndex() const { return rewardedData.glovesIndex; }
    void SetGlovesIndex(int value) { Store(&RewardedData::glovesIndex, value); }
    int CloudLevelIndex() const { return rewardedData.cloudLevelIndex; }
    void SetCloudLevelIndex(int value) { Store(&RewardedData::cloudLevelIndex, value); }
    int VacuumParticleIndex() const { return rewardedData.vacuumParticleIndex; }
    void SetVacuumParticleIndex(int value) { Store(&RewardedData::vacuumParticleIndex, value); }
    int UpgradeVacuumMachineIndex() const { return rewardedData.upgradeVacuumMachineIndex; }
    void SetUpgradeVacuumMachineIndex(int value) {
        Store(&RewardedData::upgradeVacuumMachineIndex, value);
    }

private:
    void LoadSaveDate();
    void SaveData();
    void SetFirstData();
    void Store(int RewardedData::*field, int value);
};

}  // namespace General::Managers::RewardedScripts
