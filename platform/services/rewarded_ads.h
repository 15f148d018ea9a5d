// The rewarded-advertisement service as the game reaches it: ask for an advertisement for a
// named placement, with an action to run once when the player has earned the reward. No
// advertisement service is connected, so a request logs one line and grants nothing. Called
// from any frame phase on the main thread (the upgrade buttons call it from a click).
#pragma once

#include <functional>
#include <string_view>

namespace platform {

class RewardedAds {
public:
    // Runs when, and only when, the player has earned the reward; never otherwise.
    using ResultAction = std::function<void()>;

    // Asks for a rewarded advertisement for `placement`. Returns at once: with no service
    // behind it, it logs that none is connected and never runs `onRewardEarned`.
    static void PlayRewarded(ResultAction onRewardEarned, std::string_view placement);

    // Whether a service could show an advertisement now: never, while none is connected.
    static bool IsConnected() { return false; }
};

}  // namespace platform
