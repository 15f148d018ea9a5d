// RewardedCounterManager: the offer routines and the final check.
#include "offers/rewarded_counter_manager.h"

#include <string>
#include <vector>

#include "offers/rewarded_signifier_manager.h"
#include "platform/core/log.h"
#include "shell/save_system.h"

namespace General::Managers::RewardedScripts {
namespace {

const std::vector<PopUpProps>* OfferList() {
    const RewardedSignifierManager* signifier = RewardedSignifierManager::Instance();
    return signifier != nullptr ? &signifier->PopUpList() : nullptr;
}

}  // namespace

int OfferLevelNumber() {
    const Reusable::Save::SaveSystem* save = Reusable::Save::SaveSystem::Instance();
    return save != nullptr ? save->CurrentLevel() : 1;
}

void RewardedCounterManager::Awake() {
    ShowRewarded.Clear();
    ShowSpecificRewarded.Clear();
    DualShotPopUpRewardedWatched.Clear();
    ShowRewarded.Add(this, &RewardedCounterManager::InitPopUp);
    ShowSpecificRewarded.Add(this, &RewardedCounterManager::InitSpecificPopUp);
    DualShotPopUpRewardedWatched.Add(this, &RewardedCounterManager::WatchedDualShotPopUpRewardedAd);
}

void RewardedCounterManager::Start() {
    if (canShowRw)
        ShowRewarded.Invoke(startWaitDuration, RewardedTimeType::OnStart);
}

void RewardedCounterManager::OnDestroy() {
    ShowRewarded.Remove(this, &RewardedCounterManager::InitPopUp);
    ShowSpecificRewarded.Remove(this, &RewardedCounterManager::InitSpecificPopUp);
    DualShotPopUpRewardedWatched.Remove(this,
                                        &RewardedCounterManager::WatchedDualShotPopUpRewardedAd);
}

void RewardedCounterManager::InitPopUp(float waitTime, RewardedTimeType rewardedTimeType) {
    StartRoutine(OfferRoutine(waitTime, rewardedTimeType));
}

void RewardedCounterManager::InitSpecificPopUp(PopUpPropType popUpTypeData, float waitTime,
                                               RewardedTimeType rewardedTimeType) {
    platform::Log::Message("init specific içinde");
    StartRoutine(SpecificOfferRoutine(popUpTypeData, waitTime, rewardedTimeType));
}

platform::Routine RewardedCounterManager::OfferRoutine(float waitTime, RewardedTimeType timeType) {
    co_await platform::Wait(waitTime);
    const int level = OfferLevelNumber();
    PopUpTypeData* chosen = nullptr;
    if (const std::vector<PopUpProps>* list = OfferList()) {
        for (const PopUpProps& entry : *list) {
            if (entry.PopUpTypeData)
                platform::Log::Message(
                    std::to_string(entry.PopUpTypeData->firsTimeShowLevelNumber));
        }
        platform::Log::Message("Level : " + std::to_string(level));
        for (const PopUpProps& entry : *list) {
            PopUpTypeData* kind = entry.PopUpTypeData.get();
            if (kind != nullptr && kind->rewardedTimeType == timeType &&
                kind->firsTimeShowLevelNumber == level) {
                chosen = kind;
                break;
            }
        }
    }
    if (chosen != nullptr)
        ShowRewardedAd(*chosen);
    else
        platform::Log::Warning("Açılacak Pop Up yok");
}

platform::Routine RewardedCounterManager::SpecificOfferRoutine(PopUpPropType kind, float waitTime,
                                                               RewardedTimeType timeType) {
    co_await platform::Wait(waitTime);
    PopUpTypeData* chosen = nullptr;
    if (const std::vector<PopUpProps>* list = OfferList()) {
        for (const PopUpProps& entry : *list) {
            if (entry.PopUpTypeData && entry.PopUpTypeData->popUpPropType == kind) {
                chosen = entry.PopUpTypeData.get();
                break;
            }
        }
    }
    if (chosen == nullptr) {
        platform::Log::Warning("Açılacak Pop Up yok");
        co_return;
    }
    if (chosen->rewardedTimeType != timeType)
        platform::Log::Error("Pop Up init time is not matching signified rewardedTimeType");
    ShowRewardedAd(*chosen);
}

void RewardedCounterManager::ShowRewardedAd(PopUpTypeData& rewardedData) {
    if (rewardedData.IsRequiredLevel() &&
        rewardedData.RequiredShownLevelNumber() != OfferLevelNumber()) {
        platform::Log::Warning("rewardedData.RequiredShownLevelNumber!=CurrentLevel()");
        return;
    }
    if (rewardedData.IsMax())
        return;
    if (RewardedSignifierManager* signifier = RewardedSignifierManager::Instance())
        signifier->ShowPopUp(rewardedData.PopUpPropType());
    rewardedData.SetShowedCount(1);
}

}  // namespace General::Managers::RewardedScripts
