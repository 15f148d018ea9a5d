// RewardedSignifierManager: the gates, the opening order and the developer key.
#include "offers/rewarded_signifier_manager.h"

#include "offers/reward_controller.h"
#include "offers/reward_ui_manager.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace General::Managers::RewardedScripts {
namespace {

// The record's index, 0 without a record manager.
int RecordIndex(int RewardedData::*field) {
    const RewardedDataManager* manager = RewardedDataManager::Instance();
    return manager != nullptr ? manager->rewardedData.*field : 0;
}

// Whether `index` has a next level among `count` levels.
bool HasNextLevel(int index, std::size_t count) {
    // The count becomes signed before the subtraction, so an empty list gives -1 and no next level
    // instead of wrapping round. With 3 levels, index 1 passes (1 < 2) and index 2, the last, does
    // not.
    return index < static_cast<int>(count) - 1;
}

}  // namespace

RewardedSignifierManager::RewardedSignifierManager() = default;
RewardedSignifierManager::RewardedSignifierManager(const RewardedSignifierManager& other) = default;
RewardedSignifierManager::~RewardedSignifierManager() = default;

RewardController* RewardedSignifierManager::rewardController() const {
    return GetComponent<RewardController>();
}

RewardUIManager* RewardedSignifierManager::rewardUIManager() const {
    return GetComponent<RewardUIManager>();
}

void RewardedSignifierManager::Update() {
    // The latch allows one opening per arming: holding L does not call ShowPopUp every frame, and
    // L stays dead until P is seen.
    if (platform::Input::GetKey(platform::Key::L) && !clicked) {
        clicked = true;
        ShowPopUp(propType);
    }
    if (platform::Input::GetKey(platform::Key::P))
        clicked = false;
}

// Refreshes the gate and hands the kind to the reward controller and the pop-up first, then
// decides whether to open. Opening needs a pop-up, an entry of this kind in popUpList, a kind that
// is not at its maximum and an open gate. When one of these fails, the reward method and the
// recorded kind have still been changed.
void RewardedSignifierManager::ShowPopUp(PopUpPropType popUpProp) {
    RefreshGate(popUpProp);
    if (RewardController* controller = rewardController()) {
        controller->UpdateReward(popUpProp);
        // What watching this offer grants: the reward that matches its kind.
        controller->rewardMethod = controller->RewardFor(popUpProp);
    }
    RewardedPanelController* panel = popUp.Get();
    // Must come before the activation below, because the pop-up's OnEnable reports the kind
    // recorded here.
    if (panel != nullptr)
        panel->SetNoClickButton(popUpProp);
    const PopUpTypeData* kind = nullptr;
    // The first entry of the kind decides; entries without data are skipped, and a later duplicate
    // is not looked at.
    for (const PopUpProps& entry : popUpList) {
        if (entry.PopUpTypeData && entry.PopUpTypeData->popUpPropType == popUpProp) {
            kind = entry.PopUpTypeData.get();
            break;
        }
    }
    if (kind == nullptr)
        return;
    if (kind->IsMax()) {
        platform::Log::Message("IsMax");
        return;
    }
    if (panel != nullptr && !Gated(popUpProp))
        panel->gameObject()->SetActive(true);
}

// Recomputes the gate of the given kind only; the other gate keeps its last value.
void RewardedSignifierManager::RefreshGate(PopUpPropType popUpProp) {
    const RewardUIManager* content = rewardUIManager();
    switch (popUpProp) {
        case PopUpPropType::UpgradeGloves:
            platform::Log::Message("Upgrade Gloves Update Edildi");
            // A missing content manager counts as zero levels, which closes the gate. A missing
            // record manager counts as index 0, so the gate is open when there are at least two
            // levels.
            upgradeGlovesControl =
                HasNextLevel(RecordIndex(&RewardedData::glovesIndex),
                             content != nullptr ? content->glovesLevelUIArray.size() : 0);
            break;
        case PopUpPropType::UpgradeCloudLevel:
            upgradeCloudLevelControl =
                HasNextLevel(RecordIndex(&RewardedData::cloudLevelIndex),
                             content != nullptr ? content->cloudLevelArray.size() : 0);
            platform::Log::Message("Cloud Level Update Edildi");
            break;
        case PopUpPropType::DualShot:
            platform::Log::Message("Dual Vacuum Update Edildi");
            break;
        // LargerSomethings lands here: it has no gate, so only IsMax can hold back a listed offer
        // of that kind.
        default:
            platform::Log::Message("Unknown PopUpPropType");
            break;
    }
}

// True means blocked, the reverse of the control flags. It reads what RefreshGate stored, so it
// must run after it for the same kind.
bool RewardedSignifierManager::Gated(PopUpPropType popUpProp) const {
    if (popUpProp == PopUpPropType::UpgradeCloudLevel)
        return !upgradeCloudLevelControl;
    if (popUpProp == PopUpPropType::UpgradeGloves)
        return !upgradeGlovesControl;
    return false;
}

void RewardedSignifierManager::HidePopUp() {
    RewardedPanelController* panel = popUp.Get();
    if (panel == nullptr)
        return;
    // The object is switched off only when the 0.2 s shrink ends, by which time it may be gone;
    // hence the Ref and its check. Unlike the decline button, this way of closing raises no
    // onOfferDeclined.
    platform::Ref<platform::GameObject> shown = panel->gameObject();
    platform::Tweens::Scale(panel->transform(), kHiddenScale, kHideSeconds)
        .SetEase(platform::Ease::InOutCubic)
        .OnComplete([shown] {
            if (platform::GameObject* object = shown.Get())
                object->SetActive(false);
        });
}

}  // namespace General::Managers::RewardedScripts
