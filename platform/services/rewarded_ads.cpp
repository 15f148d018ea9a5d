// RewardedAds: the chosen service's slot and the request that goes to it, or to the log when
// there is none.
#include "platform/services/rewarded_ads.h"

#include <string>
#include <utility>

#include "platform/core/log.h"

namespace platform {

Ref<RewardedAdService>& RewardedAds::Slot() {
    static Ref<RewardedAdService> service;
    return service;
}

void RewardedAds::Use(RewardedAdService* service) {
    Slot() = service;
}

RewardedAdService* RewardedAds::Service() {
    return Slot().Get();
}

void RewardedAds::PlayRewarded(ResultAction onRewardEarned, std::string_view placement,
                               FailAction onFailed) {
    RewardedAdService* service = Service();
    if (service == nullptr) {
        // The actions are dropped unrun: with no service the reward is never earned.
        Log::Message("RewardedAds: no rewarded-ad service is connected; placement \"" +
                     std::string(placement) + "\" grants nothing");
        return;
    }
    if (!service->IsRewardedReady()) {
        if (onFailed)
            onFailed(std::string(service->ServiceName()) + " is not ready");
        return;
    }
    service->ShowRewarded(placement, {std::move(onRewardEarned), std::move(onFailed)});
}

}  // namespace platform
