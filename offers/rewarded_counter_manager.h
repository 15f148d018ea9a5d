// The start-of-level offer scheduler: a configurable time after the level scene starts it asks
// for the offer kind authored for this level number and hands it to the signifier. Its static
// lists are how offers are requested; it fills them on creation (Awake), raises the start
// offer in its start step and runs each request as a timed routine. Leans on the signifier's
// offer list and the save system's level number.
#pragma once

#include "offers/pop_up_type_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace General::Managers::RewardedScripts {

class RewardedCounterManager : public platform::Component {
public:
    // --- authored
    // Whether this scene makes a start-of-level offer.
    bool canShowRw = false;
    // Seconds from the start step to the offer.
    float startWaitDuration = 0;
    // A full-screen raycast target above the touch surface, shown while this level's start
    // offer is still to be decided: a touch then would start the run under the pop-up. Optional.
    platform::Ref<platform::GameObject> startTouchShield;

    // (wait seconds, time type): the offer for this level number.
    static inline platform::Event<float, RewardedScripts::RewardedTimeType> ShowRewarded;
    // (kind, wait seconds, time type): the offer of one kind.
    static inline platform::Event<RewardedScripts::PopUpPropType, float,
                                  RewardedScripts::RewardedTimeType>
        ShowSpecificRewarded;
    // Raised by the dual-shot rewards.
    static inline platform::Event<> DualShotPopUpRewardedWatched;

    // Subscribes this scheduler's handlers to the three lists, beside any other object's.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitPopUp(float waitTime, RewardedScripts::RewardedTimeType rewardedTimeType);
    void InitSpecificPopUp(RewardedScripts::PopUpPropType popUpTypeData, float waitTime,
                           RewardedScripts::RewardedTimeType rewardedTimeType);
    // A dual-shot reward was watched; no feature of the game reacts to it.
    void WatchedDualShotPopUpRewardedAd() {}
    platform::Routine OfferRoutine(float waitTime, RewardedScripts::RewardedTimeType timeType);
    // The first kind of the list authored for this level number and time type; null if none.
    static RewardedScripts::PopUpTypeData* FindLevelOffer(
        RewardedScripts::RewardedTimeType timeType, int level);
    // The offer authored for this level number and time type, opened when it passes the check.
    static void OpenLevelOffer(RewardedScripts::RewardedTimeType timeType);
    // Counts the start-of-level offers still to be decided; the shield is up while any is.
    void HoldStartTouch(RewardedScripts::RewardedTimeType timeType, int change);
    platform::Routine SpecificOfferRoutine(RewardedScripts::PopUpPropType kind, float waitTime,
                                           RewardedScripts::RewardedTimeType timeType);
    // The final check before the pop-up opens; it opens the offer's pop-up, not an ad (the ad
    // comes only if the player accepts there).
    static void ShowRewardedAd(RewardedScripts::PopUpTypeData& rewardedData);

    int undecidedStartOffers_ = 0;
};

// The number of the level being played, as the save system counts it; 1 without one.
int OfferLevelNumber();

}  // namespace General::Managers::RewardedScripts
