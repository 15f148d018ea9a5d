// The game's door to rewarded advertisements: ask for one for a named placement, with the
// action to run once the player has earned the reward. No advertisement service is connected:
// a request goes to the engine's façade (platform/services/rewarded_ads.h), which says so in
// the log and grants nothing. A per-scene component with its own static slot; called at click
// time by the offer pop-up.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace General::Managers::RewardedScripts {

class RewardedAdManager : public platform::Component {
public:
    using ResultAction = std::function<void()>;

    // The live manager; a destroyed one reads as null.
    static RewardedAdManager* Instance();

    ResultAction resultAction;
    // Emptied on creation; raised by a service once an advertisement is ready.
    static inline platform::Event<> OnAdIsReady;
    // Nothing sets it.
    std::string adSource;

    // A second live manager removes itself (the component only).
    void Awake() override;

    // Asks for a rewarded advertisement for the placement `adSourceStr`. `action` runs once,
    // when the player has earned the reward, and never otherwise: with no service behind the
    // façade the call returns at once and runs nothing.
    void PlayRewarded(ResultAction action, const std::string& adSourceStr);
    // The service's callbacks: a failed advertisement, one that was not loaded yet, and an
    // empty line for the service's own logging.
    void OnRewardedAdFailed(const std::string& errorMessage);
    void RewardedFailedToPlay();
    void EmptyLogger();

private:
    void SetResultAction(ResultAction action);
};

}  // namespace General::Managers::RewardedScripts
