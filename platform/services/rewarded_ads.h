// The rewarded-advertisement façade as the game reaches it: ask for an advertisement for a named
// placement, with an action to run once the player has earned the reward and one for a request
// that ends without it. Behind it sits the service the scene chose (a stand-in, later a real
// network) or none, in which case a request logs one line and grants nothing. Called from any
// frame phase on the main thread (buttons call it from a click); a service answers later frames.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

// What a service calls back: exactly one of the two, once per request it accepted.
struct RewardedAdCallbacks {
    // The player has earned the reward.
    std::function<void()> onRewardEarned;
    // The advertisement ended without a reward (closed early, failed to show); the text says why.
    std::function<void(const std::string&)> onFailed;
};

// A rewarded-advertisement service: a component of the scene that chose it, so a service that
// dies with its scene reads as gone and requests grant nothing until the next scene picks one.
class RewardedAdService : public Component {
public:
    // The service's name for the log ("sponsor card").
    virtual std::string_view ServiceName() const = 0;
    // Whether an advertisement could start now.
    virtual bool IsRewardedReady() const = 0;
    // Starts an advertisement for `placement`; called only while IsRewardedReady().
    virtual void ShowRewarded(std::string_view placement, RewardedAdCallbacks callbacks) = 0;
};

class RewardedAds {
public:
    // Runs when, and only when, the player has earned the reward; never otherwise.
    using ResultAction = std::function<void()>;
    using FailAction = std::function<void(const std::string&)>;

    // The service behind the façade from now on; null for none ("grants nothing").
    static void Use(RewardedAdService* service);
    static RewardedAdService* Service();
    // Whether a service is behind the façade.
    static bool IsConnected() { return Service() != nullptr; }

    // Asks for a rewarded advertisement for `placement`. Returns at once. With no service it
    // logs that none is connected and runs neither action. A service that is not ready runs
    // `onFailed` at once; otherwise the service runs one of the two when its advertisement ends.
    static void PlayRewarded(ResultAction onRewardEarned, std::string_view placement,
                             FailAction onFailed = nullptr);

private:
    static Ref<RewardedAdService>& Slot();
};

}  // namespace platform
