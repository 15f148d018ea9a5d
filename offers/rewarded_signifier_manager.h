// Opens the offer pop-up for an offer kind: refreshes the kind's gate (is there a next level to
// offer?), tells the reward controller and the pop-up the kind, and activates the pop-up. Also
// closes it with a shrink, and opens one on the developer key L (P re-arms the key). A per-scene
// singleton sharing its object with the reward controller and the content manager; called by
// the scheduler's routines, the interface and, every frame, the keys.
#pragma once

#include <vector>

#include "base/singleton.h"
#include "offers/pop_up_type_data.h"
#include "platform/core/object.h"

namespace General::Managers::RewardedScripts {

class RewardController;
class RewardedPanelController;
class RewardUIManager;

class RewardedSignifierManager : public NonPersistentSingleton<RewardedSignifierManager> {
public:
    // The pop-up shrinks to this scale over kHideSeconds before it closes.
    static constexpr float kHiddenScale = 0.1f;
    static constexpr float kHideSeconds = 0.2f;

    bool hasShown = false;  // no behaviour reads it
    // --- authored
    platform::Ref<RewardedPanelController> popUp;
    // The scene's offer kinds, in priority order.
    std::vector<PopUpProps> popUpList;
    // The kind the developer key opens.
    RewardedScripts::PopUpPropType propType = RewardedScripts::PopUpPropType::DualShot;
    // --- state
    bool clicked = false;  // latch of the developer key
    int weaponIndex = 0;   // no behaviour reads it
    // Whether a gloves (cloud-level) offer has a next level to offer; recomputed at each
    // opening of its kind.
    bool upgradeGlovesControl = true;
    bool upgradeCloudLevelControl = true;

    RewardedSignifierManager();
    RewardedSignifierManager(const RewardedSignifierManager& other);
    ~RewardedSignifierManager() override;

    void Update() override;

    // The components that share this object; null when missing.
    RewardController* rewardController() const;
    RewardUIManager* rewardUIManager() const;
    const std::vector<PopUpProps>& PopUpList() const { return popUpList; }

    void ShowPopUp(RewardedScripts::PopUpPropType popUpProp);
    // Registered for the interface's calls.
    void HidePopUp();

private:
    void RefreshGate(RewardedScripts::PopUpPropType popUpProp);
    bool Gated(RewardedScripts::PopUpPropType popUpProp) const;
};

}  // namespace General::Managers::RewardedScripts
