// SponsorCard: the countdown in whole seconds, the close and skip buttons, and the one answer
// each request gets.
#include "offers/sponsor_card.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace General::Managers::RewardedScripts {
namespace {

// Shows a card for an ad request and answers that request through its callbacks. ShowRewarded
// stores the callbacks and activates the card, whose OnEnable wires the buttons and starts
// CountDown. The seconds left decide which button counts: Skip fails the request while time
// remains, Close earns the reward once none does. Both, and a card disabled early, end in Finish,
// and showing_ keeps a request from being answered twice.
void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.Get())
        b->gameObject()->SetActive(shown);
}

}  // namespace

SponsorCard::SponsorCard() = default;
SponsorCard::SponsorCard(const SponsorCard& other) = default;
SponsorCard::~SponsorCard() = default;

void SponsorCard::ShowRewarded(std::string_view placement,
                               platform::RewardedAdCallbacks callbacks) {
    pending_ = std::move(callbacks);
    // Set before activation, since Close, Skip and OnDisable do nothing while it is false.
    showing_ = true;
    platform::Log::Message("SponsorCard: showing for placement \"" + std::string(placement) + "\"");
    gameObject()->SetActive(true);
}

void SponsorCard::OnEnable() {
    if (platform::Button* close = closeButton.Get()) {
        // Removing before adding keeps a single listener when the card is shown again.
        close->onClick.Remove(this, &SponsorCard::Close);
        close->onClick.Add(this, &SponsorCard::Close);
    }
    if (platform::Button* skip = skipButton.Get()) {
        skip->onClick.Remove(this, &SponsorCard::Skip);
        skip->onClick.Add(this, &SponsorCard::Skip);
    }
    SetShown(closeButton, false);
    SetShown(skipButton, canSkip);
    StartRoutine(CountDown());
}

void SponsorCard::OnDisable() {
    if (showing_)
        Finish(false, "the sponsor card was taken away before it was closed", false);
}

platform::Routine SponsorCard::CountDown() {
    secondsLeft_ = std::max(countdownSeconds, 0.0f);
    // The fraction is waited out first: from 2.5 the steps are 0.5, 1 and 1 s, under the labels 3,
    // 2 and 1. The small margin in the step matters at whole values: at 2.0 a plain floor would
    // give a step of 0, and the loop would never advance.
    while (secondsLeft_ > 0) {
        ShowSecondsLeft();
        // Whole seconds, the last step shorter, so the label changes as a clock's would.
        const float step = std::min(1.0f, secondsLeft_ - std::floor(secondsLeft_ - 1e-4f));
        co_await platform::Wait(step);
        secondsLeft_ = std::max(0.0f, secondsLeft_ - step);
    }
    if (platform::Text* label = countdownText.Get())
        label->SetText(earnedCaption);
    // From here Skip would be ignored, as no seconds are left.
    SetShown(skipButton, false);
    if (platform::Button* close = closeButton.Get()) {
        platform::Transform* t = close->transform();
        t->SetLocalScale(platform::Vec3(kPoppedScale));
        close->gameObject()->SetActive(true);
        platform::Tweens::Scale(t, 1.0f, kCloseGrowSeconds).SetEase(platform::Ease::OutBack);
    }
}

void SponsorCard::ShowSecondsLeft() {
    if (platform::Text* label = countdownText.Get()) {
        // The margin absorbs rounding noise, so 3.00001 reads 3 and not 4.
        const int whole = static_cast<int>(std::ceil(secondsLeft_ - 1e-4f));
        label->SetText(countdownCaption + std::to_string(whole));
    }
}

void SponsorCard::Close() {
    if (showing_ && secondsLeft_ <= 0)
        Finish(true, "", true);
}

void SponsorCard::Skip() {
    if (showing_ && secondsLeft_ > 0)
        Finish(false, "the player closed the sponsor card before its countdown ended", true);
}

void SponsorCard::Finish(bool earned, const std::string& reason, bool hide) {
    // The request is answered once: taken out before the card goes, since hiding it runs
    // OnDisable, and before the callback, which may ask for the next card.
    platform::RewardedAdCallbacks answer = std::move(pending_);
    // A moved-from object need not be empty, so the pending request is reset explicitly.
    pending_ = {};
    // Cleared before the callbacks run, so IsRewardedReady is already true for one that asks for
    // another card.
    showing_ = false;
    if (hide)
        gameObject()->SetActive(false);
    if (earned) {
        if (answer.onRewardEarned)
            answer.onRewardEarned();
    } else if (answer.onFailed) {
        answer.onFailed(reason);
    }
}

}  // namespace General::Managers::RewardedScripts
