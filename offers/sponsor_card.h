// The rewarded-advertisement stand-in for builds without an ad network: an in-game sponsor card
// (the game's logo over a short animated scene) with a countdown, a close button that appears
// when it ends, and, where allowed, a skip button while it runs. Closing after the countdown
// earns the reward, skipping fails the request, as a network's callbacks would. Shown by the
// ad façade's request (any phase), counted down by a timed routine; leans on UI buttons and
// texts and the sequence tweens.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/services/rewarded_ads.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace General::Managers::RewardedScripts {

class SponsorCard : public platform::RewardedAdService {
public:
    // The close button grows in from kPoppedScale over kCloseGrowSeconds.
    static constexpr float kPoppedScale = 0.1f;
    static constexpr float kCloseGrowSeconds = 0.2f;

    // --- authored
    // Seconds the card stays up before the reward is earned.
    float countdownSeconds = 5.0f;
    // Whether the skip button is offered while the countdown runs.
    bool canSkip = true;
    platform::Ref<platform::Text> countdownText;
    // Shown before the whole seconds left ("REWARD IN " + 3), and once the countdown is over.
    std::string countdownCaption;
    std::string earnedCaption;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> skipButton;

    SponsorCard();
    SponsorCard(const SponsorCard& other);
    ~SponsorCard() override;

    std::string_view ServiceName() const override { return "sponsor card"; }
    // Ready while no card is on show.
    bool IsRewardedReady() const override { return !showing_; }
    // Shows the card; its routine counts down from its activation.
    void ShowRewarded(std::string_view placement, platform::RewardedAdCallbacks callbacks) override;

    // The card's set-up: buttons wired, close hidden, the countdown started.
    void OnEnable() override;
    // A card taken away while on show (its scene unloads) ends the request without a reward.
    void OnDisable() override;

    // Seconds left on the countdown; 0 once the close button is up.
    float SecondsLeft() const { return secondsLeft_; }

private:
    platform::Routine CountDown();
    void ShowSecondsLeft();
    // The close button, once the countdown is over.
    void Close();
    // The skip button, while the countdown runs.
    void Skip();
    // Answers the request, earned or failed with `reason`, hiding the card first when `hide`
    // (a card already going away is left to go).
    void Finish(bool earned, const std::string& reason, bool hide);

    platform::RewardedAdCallbacks pending_;
    bool showing_ = false;
    float secondsLeft_ = 0;
};

}  // namespace General::Managers::RewardedScripts
