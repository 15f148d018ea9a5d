// RewardedPanelController: the opening order, the buttons and the closing after a reward.
#include "offers/rewarded_panel_controller.h"

#include "offers/reward_controller.h"
#include "offers/rewarded_ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace General::Managers::RewardedScripts {

// Runs an offer pop-up from its activation to its closing. OnEnable resets the view, and SetMainUI
// shows the first content panel, wires both buttons and starts the routine that later reveals the
// decline button. From there a decline click closes the pop-up at once, while an upgrade click
// asks the ad manager for an advertisement, whose callback runs GetReward. That calls the method
// stored on the RewardController and shrinks the body away. popUpType ties these steps together,
// naming the kind in the events and in the ad request.
const char* PopUpPropTypeName(PopUpPropType kind) {
    switch (kind) {
        case PopUpPropType::DualShot:
            return "DualShot";
        case PopUpPropType::LargerSomethings:
            return "LargerSomethings";
        case PopUpPropType::UpgradeCloudLevel:
            return "UpgradeCloudLevel";
        case PopUpPropType::UpgradeGloves:
            return "UpgradeGloves";
    }
    return "Unknown";
}

RewardedPanelController::RewardedPanelController() = default;
RewardedPanelController::RewardedPanelController(const RewardedPanelController& other) = default;
RewardedPanelController::~RewardedPanelController() = default;

void RewardedPanelController::OnEnable() {
    // Closing deactivates the pop-up's object and leaves the button's own state alone, so it may
    // still be on from the last opening.
    if (platform::Button* decline = noButton.Get())
        decline->gameObject()->SetActive(false);
    SetMainUI("", "");
    // GetReward leaves the body at kPoppedScale; without this reset the next opening would show it
    // at a tenth of its size.
    if (platform::GameObject* body = rewardPopUp.Get())
        body->transform()->SetLocalScale(platform::Vec3(1.0f));
    onOfferShown.Invoke(popUpType);
}

void RewardedPanelController::SetMainUI(const std::string& /*newHeaderText*/,
                                        const std::string& /*newCaptionText*/) {
    PanelControls();
    if (platform::Button* decline = noButton.Get()) {
        // One close per opening is enough: the listener of an earlier opening is replaced.
        decline->onClick.Remove(this, &RewardedPanelController::ClosePanel);
        decline->onClick.Add(this, &RewardedPanelController::ClosePanel);
    }
    if (platform::Button* upgrade = UpgradeButton.Get()) {
        // Clears every listener, so one click makes one ad request however often the pop-up has
        // opened.
        upgrade->onClick.Clear();
        upgrade->onClick.Add(this, &RewardedPanelController::GetRewardedAd);
    }
    // A routine, not a delayed call: closing the pop-up stops it, so a quick reopening never
    // shows the decline button early.
    if (isNoThanksOpen)
        StartRoutine(ShowNoButtonLater());
}

platform::Routine RewardedPanelController::ShowNoButtonLater() {
    co_await platform::Wait(kNoButtonDelay);
    platform::Button* decline = noButton.Get();
    if (decline == nullptr)
        co_return;
    platform::Transform* t = decline->transform();
    // Scaled down before activation, so the button does not flash at full size before it grows.
    t->SetLocalScale(platform::Vec3(kPoppedScale));
    decline->gameObject()->SetActive(true);
    platform::Tweens::Scale(t, 1.0f, kNoButtonGrowSeconds).SetEase(platform::Ease::InOutSine);
}

void RewardedPanelController::PanelControls() {
    if (popUpPanels.empty())
        return;
    // Starts at 1 because the first panel is switched on last, after the others are off.
    for (std::size_t i = 1; i < popUpPanels.size(); ++i) {
        if (platform::GameObject* other = popUpPanels[i].Get())
            other->SetActive(false);
    }
    if (platform::GameObject* first = popUpPanels.front().Get())
        first->SetActive(true);
}

// Only records the kind. Call it before activating the pop-up, since OnEnable raises onOfferShown
// with this value.
void RewardedPanelController::SetNoClickButton(PopUpPropType popUpType1) {
    popUpType = popUpType1;
}

void RewardedPanelController::ClosePanel() {
    gameObject()->SetActive(false);
    onOfferDeclined.Invoke(popUpType);
}

void RewardedPanelController::GetRewardedAd() {
    RewardedAdManager* ads = RewardedAdManager::Instance();
    if (ads == nullptr) {
        platform::Log::Warning(
            "RewardedPanelController: no RewardedAdManager in the scene; the offer cannot be "
            "watched");
        return;
    }
    // The result may arrive after the pop-up is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    platform::Ref<RewardedPanelController> self = this;
    ads->PlayRewarded(
        [self] {
            if (RewardedPanelController* pop = self.Get())
                pop->GetReward();
        },
        PopUpPropTypeName(popUpType));
}

void RewardedPanelController::GetReward() {
    // One reward per opening: the button does nothing more while the body shrinks away (the
    // next opening wires it again).
    if (platform::Button* upgrade = UpgradeButton.Get())
        upgrade->onClick.Clear();
    if (RewardController* controller = RewardController::Instance()) {
        if (controller->rewardMethod)
            controller->rewardMethod();
    }
    platform::GameObject* body = rewardPopUp.Get();
    // With no body to shrink there is no tween to wait for, so the pop-up closes at once.
    if (body == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    platform::Ref<platform::GameObject> shown = gameObject();
    // The pop-up goes inactive 0.15 s after the reward: a 0.05 s delay, then a 0.1 s shrink.
    platform::Tweens::Scale(body->transform(), kPoppedScale, kRewardShrinkSeconds)
        .SetEase(platform::Ease::Linear)
        .SetDelay(kRewardCloseDelay)
        .OnComplete([shown] {
            if (platform::GameObject* object = shown.Get())
                object->SetActive(false);
        });
}

}  // namespace General::Managers::RewardedScripts
