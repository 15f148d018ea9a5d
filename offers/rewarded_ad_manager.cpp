// RewardedAdManager: the request goes to the engine's façade with an action that reaches this
// manager's result action only while the manager lives.
#include "offers/rewarded_ad_manager.h"

#include <utility>

#include "base/singleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/rewarded_ads.h"

namespace General::Managers::RewardedScripts {

RewardedAdManager* RewardedAdManager::Instance() {
    return SingletonSlot<RewardedAdManager>::Get();
}

void RewardedAdManager::Awake() {
    // A duplicate leaves here, before the clearing, so that it cannot drop listeners registered
    // with the manager that stays.
    if (!SingletonSlot<RewardedAdManager>::ClaimFirst(this, *this,
                                                      SingletonDuplicate::DestroysComponent))
        return;
    OnAdIsReady.Clear();
}

void RewardedAdManager::PlayRewarded(ResultAction action, const std::string& adSourceStr) {
    // The action is kept in the member and replaces the previous one. The callback below captures
    // only a reference to the manager and finds the action through it.
    SetResultAction(std::move(action));
    platform::Ref<RewardedAdManager> self = this;
    platform::RewardedAds::PlayRewarded(
        [self] {
            // The reference is resolved when the callback runs, not when the request is made. The
            // second test is needed because calling an empty std::function throws.
            RewardedAdManager* manager = self.Get();
            if (manager != nullptr && manager->resultAction)
                manager->resultAction();
        },
        adSourceStr);
}

// Only logs: the stored action is neither run nor cleared, so a failure grants nothing.
void RewardedAdManager::OnRewardedAdFailed(const std::string& /*errorMessage*/) {
    platform::Log::Error("Rewarded Ad Failed");
}

void RewardedAdManager::RewardedFailedToPlay() {
    platform::Log::Error("Reklam Henüz Yüklenmedi");
}

void RewardedAdManager::EmptyLogger() {
    platform::Log::Message("");
}

void RewardedAdManager::SetResultAction(ResultAction action) {
    resultAction = std::move(action);
}

}  // namespace General::Managers::RewardedScripts
