// RewardedAdManager: the chosen service behind the façade, and requests whose answers reach
// this manager's result action and failure callbacks only while the manager lives.
#include "offers/rewarded_ad_manager.h"

#include <utility>

#include "base/singleton.h"
#include "offers/sponsor_card.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/rewarded_ads.h"

namespace General::Managers::RewardedScripts {

RewardedAdManager* RewardedAdManager::Instance() {
    return SingletonSlot<RewardedAdManager>::Get();
}

RewardedAdManager::RewardedAdManager() = default;
RewardedAdManager::RewardedAdManager(const RewardedAdManager& other) = default;
RewardedAdManager::~RewardedAdManager() = default;

void RewardedAdManager::Awake() {
    // A duplicate stops here, before it can empty the static event or replace the service that the
    // live manager has connected.
    if (!SingletonSlot<RewardedAdManager>::ClaimFirst(this, *this,
                                                      SingletonDuplicate::DestroysComponent))
        return;
    OnAdIsReady.Clear();
    ConnectService();
}

void RewardedAdManager::ConnectService() {
    // Each case calls Use, with null where there is nothing to offer, so a service left behind the
    // façade by an earlier scene does not stay in place.
    switch (adService) {
        case RewardedAdServiceType::GrantsNothing:
            platform::RewardedAds::Use(nullptr);
            return;
        case RewardedAdServiceType::SponsorCard:
            // A missing card is treated like having no service: it is reported once at creation,
            // and later requests grant nothing.
            if (sponsorCard.Get() == nullptr) {
                platform::Log::Error(
                    "RewardedAdManager: adService is SponsorCard but no sponsorCard is set; "
                    "offers grant nothing");
                platform::RewardedAds::Use(nullptr);
                return;
            }
            platform::RewardedAds::Use(sponsorCard.Get());
            // Our own card needs nothing loaded: it is ready at once.
            OnSdkInit();
            return;
        case RewardedAdServiceType::Network:
            platform::Log::Warning(
                "RewardedAdManager: no advertisement network is built into this game; offers "
                "grant nothing");
            platform::RewardedAds::Use(nullptr);
            return;
    }
}

void RewardedAdManager::OnSdkInit() {
    if (const platform::RewardedAdService* service = platform::RewardedAds::Service())
        platform::Log::Message("RewardedAdManager: " + std::string(service->ServiceName()) +
                               " ready");
    OnAdIsReady.Invoke();
}

void RewardedAdManager::PlayRewarded(ResultAction action, const std::string& adSourceStr) {
    // Stored before the request because the success callback runs the member, not a captured copy,
    // and a service may answer before the call returns. There is one slot, so a new request
    // replaces the previous action.
    SetResultAction(std::move(action));
    if (const platform::RewardedAdService* service = platform::RewardedAds::Service()) {
        // A service that is present but not ready ends the request here, and the stored action is
        // not run. With no service at all, the call goes on to the façade, which has nothing to
        // play.
        if (!service->IsRewardedReady()) {
            RewardedFailedToPlay();
            return;
        }
    }
    // The answer can arrive after the scene has changed, so both callbacks hold a Ref and look the
    // manager up again. If it has been destroyed, the answer is dropped and neither the action nor
    // the failure callback runs.
    platform::Ref<RewardedAdManager> self = this;
    platform::RewardedAds::PlayRewarded(
        [self] {
            RewardedAdManager* manager = self.Get();
            // The action is tested as well as the manager, because calling an empty std::function
            // throws.
            if (manager != nullptr && manager->resultAction)
                manager->resultAction();
        },
        adSourceStr,
        [self](const std::string& reason) {
            if (RewardedAdManager* manager = self.Get())
                manager->OnRewardedAdFailed(reason);
        });
}

void RewardedAdManager::OnRewardedAdFailed(const std::string& errorMessage) {
    platform::Log::Error("Rewarded Ad Failed");
    // The reason is optional: an empty one leaves just the error line above.
    if (!errorMessage.empty())
        platform::Log::Message("RewardedAdManager: " + errorMessage);
}

void RewardedAdManager::RewardedFailedToPlay() {
    // The message is Turkish for "the advertisement has not loaded yet". Nothing is retried here;
    // the player has to ask again.
    platform::Log::Error("Reklam Henüz Yüklenmedi");
}

void RewardedAdManager::EmptyLogger() {
    platform::Log::Message("");
}

void RewardedAdManager::SetResultAction(ResultAction action) {
    resultAction = std::move(action);
}

}  // namespace General::Managers::RewardedScripts
