// RewardedAds: the façade with no service behind it; a request is told to the log and ends.
#include "platform/services/rewarded_ads.h"

#include <string>

#include "platform/core/log.h"

namespace platform {

void RewardedAds::PlayRewarded(ResultAction onRewardEarned, std::string_view placement) {
    // The action is dropped unrun: with no service the reward is never earned.
    onRewardEarned = nullptr;
    Log::Message("RewardedAds: no rewarded-ad service is connected; placement \"" +
                 std::string(placement) + "\" grants nothing");
}

}  // namespace platform
