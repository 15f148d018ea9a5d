// Answering an offer: nothing until the button to press has grown in, then a tap on it.
#include "app/offer_choice.h"

#include "app/scripted_taps.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "offers/sponsor_card.h"
#include "platform/core/game_object.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/services/rewarded_ads.h"
#include "platform/ui/ui_selectable.h"

namespace wingrun {
namespace {

using General::Managers::RewardedScripts::RewardedPanelController;
using General::Managers::RewardedScripts::RewardedSignifierManager;
using General::Managers::RewardedScripts::SponsorCard;

// Taps `button` once it is on the screen at full size; until then the finger stays up.
void TapWhenShown(platform::ScriptedPointer& pointer, const platform::Button* button) {
    if (button != nullptr && ShownAtFullSize(button->gameObject()))
        TapButton(pointer, *button);
    else
        pointer.Release();
}

// The sponsor card while it is on show, else null.
const SponsorCard* CardOnShow() {
    const auto* card = dynamic_cast<const SponsorCard*>(platform::RewardedAds::Service());
    return card != nullptr && card->gameObject()->activeInHierarchy() ? card : nullptr;
}

}  // namespace

bool OfferChoice::Accepts() const {
    return answer_ == OfferAnswer::Accept && platform::RewardedAds::IsConnected();
}

bool OfferChoice::BeforeFrame(platform::ScriptedPointer& pointer) const {
    if (const SponsorCard* card = CardOnShow()) {
        TapWhenShown(pointer, card->closeButton.Get());
        return true;
    }
    const RewardedSignifierManager* offers = RewardedSignifierManager::Instance();
    const RewardedPanelController* popUp = offers != nullptr ? offers->popUp.Get() : nullptr;
    if (popUp == nullptr || !popUp->gameObject()->activeInHierarchy())
        return false;
    TapWhenShown(pointer, Accepts() ? popUp->UpgradeButton.Get() : popUp->noButton.Get());
    return true;
}

}  // namespace wingrun
