// RewardedCounterManager: the offer routines and the final check.
#include "offers/rewarded_counter_manager.h"

#include <string>
#include <vector>

#include "offers/rewarded_signifier_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/save_system.h"

namespace General::Managers::RewardedScripts {
namespace {

// The pointer leads into the signifier's own list, not a copy, and is null without a signifier.
// The routines fetch it again after their wait; do not keep it across one, since the signifier may
// be gone by then.
const std::vector<PopUpProps>* OfferList() {
    const RewardedSignifierManager* signifier = RewardedSignifierManager::Instance();
    return signifier != nullptr ? &signifier->PopUpList() : nullptr;
}

}  // namespace

int OfferLevelNumber() {
    const Reusable::Save::SaveSystem* save = Reusable::Save::SaveSystem::Instance();
    // Without a save system the offers behave as on level 1.
    return save != nullptr ? save->CurrentLevel() : 1;
}

void RewardedCounterManager::Awake() {
    // Subscribing here, and not in Start, means the request raised in Start finds InitPopUp
    // already listening. Each Add needs its matching Remove in OnDestroy, or an event would go on
    // calling a destroyed manager.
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

void RewardedCounterManager::HoldStartTouch(RewardedTimeType timeType, int change) {
    // Offers at other times leave the shield alone, and so does a change of 0, which OfferRoutine
    // passes when the level has no offer.
    if (timeType != RewardedTimeType::OnStart || change == 0)
        return;
    // A count and not a flag, because several start offers may be waiting at once. With two held
    // it goes 2, 1, 0, and the shield drops when the last one is decided. The count is kept even
    // if no shield is set.
    undecidedStartOffers_ += change;
    if (platform::GameObject* shield = startTouchShield.Get())
        shield->SetActive(undecidedStartOffers_ > 0);
}

// Only a level with an offer of its own holds the touch, and only until the offer is decided:
// an opened pop-up blocks the touch surface with its own backdrop, and without one the run may
// start. The level number and the list do not change during the wait.
platform::Routine RewardedCounterManager::OfferRoutine(float waitTime, RewardedTimeType timeType) {
    // Worked out once and reused for the release, so what was added before the wait is exactly
    // what is taken off after it: +1 then -1, or 0 both times.
    const int held = FindLevelOffer(timeType, OfferLevelNumber()) != nullptr ? 1 : 0;
    HoldStartTouch(timeType, held);
    co_await platform::Wait(waitTime);
    OpenLevelOffer(timeType);
    // Released after the opening, not before, so there is no gap between the shield going down and
    // the pop-up's backdrop taking over.
    HoldStartTouch(timeType, -held);
}

PopUpTypeData* RewardedCounterManager::FindLevelOffer(RewardedTimeType timeType, int level) {
    if (const std::vector<PopUpProps>* list = OfferList()) {
        for (const PopUpProps& entry : *list) {
            PopUpTypeData* kind = entry.PopUpTypeData.get();
            // The first entry that matches both time and level wins, so list order decides between
            // two that fit. On level 3 with OnStart, an OnStart entry for level 2 is passed over
            // and one for level 3 is returned. Entries without a kind are skipped.
            if (kind != nullptr && kind->rewardedTimeType == timeType &&
                kind->firsTimeShowLevelNumber == level)
                return kind;
        }
    }
    return nullptr;
}

void RewardedCounterManager::OpenLevelOffer(RewardedTimeType timeType) {
    const int level = OfferLevelNumber();
    if (const std::vector<PopUpProps>* list = OfferList()) {
        // This loop is for the log alone; the choice is made by FindLevelOffer below.
        for (const PopUpProps& entry : *list) {
            if (entry.PopUpTypeData)
                platform::Log::Message(
                    std::to_string(entry.PopUpTypeData->firsTimeShowLevelNumber));
        }
        platform::Log::Message("Level : " + std::to_string(level));
    }
    PopUpTypeData* chosen = FindLevelOffer(timeType, level);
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
            // Matched by kind alone, first entry first. The level is not looked at here, but
            // ShowRewardedAd may still turn the offer down because of it.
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
    // A different time is reported but does not stop the offer: it goes on to ShowRewardedAd.
    if (chosen->rewardedTimeType != timeType)
        platform::Log::Error("Pop Up init time is not matching signified rewardedTimeType");
    ShowRewardedAd(*chosen);
}

void RewardedCounterManager::ShowRewardedAd(PopUpTypeData& rewardedData) {
    // The level number counts only for offers that require one. Such an offer with required level
    // 5 is turned down on level 4 and also on level 6, since the match must be exact.
    if (rewardedData.IsRequiredLevel() &&
        rewardedData.RequiredShownLevelNumber() != OfferLevelNumber()) {
        platform::Log::Warning("rewardedData.RequiredShownLevelNumber!=CurrentLevel()");
        return;
    }
    // An offer already at its maximum ends quietly, with no pop-up and no log line.
    if (rewardedData.IsMax())
        return;
    if (RewardedSignifierManager* signifier = RewardedSignifierManager::Instance())
        signifier->ShowPopUp(rewardedData.PopUpPropType());
    // Reached only past both checks, so an offer that was turned down leaves its shown count
    // untouched.
    rewardedData.SetShowedCount(1);
}

}  // namespace General::Managers::RewardedScripts
