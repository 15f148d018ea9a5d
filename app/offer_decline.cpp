// Declining an offer: nothing until the decline button has grown in, then a tap on it.
#include "app/offer_decline.h"

#include "app/scripted_taps.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "platform/core/game_object.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/ui/ui_selectable.h"

namespace wingrun {

// Looks the pop-up up afresh before each frame and takes over the pointer only while it is active.
// On false the pointer is left untouched for the caller's own steering.
bool OfferDecline::BeforeFrame(platform::ScriptedPointer& pointer) const {
    using General::Managers::RewardedScripts::RewardedSignifierManager;
    const RewardedSignifierManager* offers = RewardedSignifierManager::Instance();
    const auto* popUp = offers != nullptr ? offers->popUp.Get() : nullptr;
    if (popUp == nullptr || !popUp->gameObject()->activeInHierarchy())
        return false;
    const platform::Button* decline = popUp->noButton.Get();
    // A missing or still growing button lifts the finger, and the result stays true, so the caller
    // keeps waiting.
    if (decline != nullptr && ShownAtFullSize(decline->gameObject()))
        TapButton(pointer, *decline);
    else
        pointer.Release();
    return true;
}

}  // namespace wingrun
