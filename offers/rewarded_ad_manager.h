// The game's door to rewarded advertisements: ask for one for a named placement, with the
// action to run once the player has earned the reward. On creation it puts the service chosen
// in content behind the engine's façade (platform/services/rewarded_ads.h): none ("grants
// nothing"), the sponsor-card stand-in, or a network once one is built in. A per-scene
// component with its own static slot; called at click time by the offer pop-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace General::Managers::RewardedScripts {

class SponsorCard;

// The service behind the offers: none (a request grants nothing), the in-game sponsor card,
// or an advertisement network (none is built in yet: it grants nothing and says so).
enum class RewardedAdServiceType : std::int32_t { GrantsNothing = 0, SponsorCard = 1, Network = 2 };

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
    // --- authored
    RewardedAdServiceType adService = RewardedAdServiceType::GrantsNothing;
    // The card the stand-in shows (an inactive object of the scene).
    platform::Ref<SponsorCard> sponsorCard;

    RewardedAdManager();
    RewardedAdManager(const RewardedAdManager& other);
    ~RewardedAdManager() override;

    // A second live manager removes itself (the component only); the one that stays empties
    // OnAdIsReady and connects the chosen service.
    void Awake() override;

    // Asks for a rewarded advertisement for the placement `adSourceStr`. `action` runs once,
    // when the player has earned the reward, and never otherwise: with no service behind the
    // façade the call returns at once and runs nothing; a service that is not ready, or an
    // advertisement that ends without the reward, goes to the failure callbacks below.
    void PlayRewarded(ResultAction action, const std::string& adSourceStr);
    // The service's callbacks: a failed advertisement, one that was not loaded yet, and an
    // empty line for the service's own logging.
    void OnRewardedAdFailed(const std::string& errorMessage);
    void RewardedFailedToPlay();
    void EmptyLogger();

private:
    void SetResultAction(ResultAction action);
    // Puts the chosen service behind the façade; OnSdkInit once it is ready.
    void ConnectService();
    // The service's initialisation is done: offers can be watched from now on.
    void OnSdkInit();
};

}  // namespace General::Managers::RewardedScripts
