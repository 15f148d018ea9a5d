// The offer pop-up the player sees: an upgrade button that asks for the rewarded advertisement
// and a decline button shown 2 s after the pop-up opens, around content panels of which the
// first is shown. Everything runs from the pop-up's activation (OnEnable) and from its buttons'
// clicks; leans on the advertisement manager, the reward controller, the sequence tweens and
// timed routines.
#pragma once

#include <string>
#include <vector>

#include "offers/pop_up_type_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace General::Managers::RewardedScripts {

class RewardedPanelController : public platform::Component {
public:
    // The decline button appears this long after the pop-up opens, growing from
    // kPoppedScale to 1 over kNoButtonGrowSeconds.
    static constexpr double kNoButtonDelay = 2.0;
    static constexpr float kPoppedScale = 0.1f;
    static constexpr float kNoButtonGrowSeconds = 0.2f;
    // After a reward the body waits kRewardCloseDelay, then shrinks over kRewardShrinkSeconds.
    static constexpr float kRewardCloseDelay = 0.05f;
    static constexpr float kRewardShrinkSeconds = 0.1f;

    // The run report's hook: raised each time an offer pop-up opens, with the kind on show.
    // Static and never cleared by a scene: the report subscribes once for the program.
    static inline platform::Event<RewardedScripts::PopUpPropType> onOfferShown;
    // Raised when the player declines the offer on show, with its kind.
    static inline platform::Event<RewardedScripts::PopUpPropType> onOfferDeclined;

    // --- authored
    platform::Ref<platform::GameObject> panel;  // no behaviour reads it
    platform::Ref<platform::GameObject> rewardPopUp;
    platform::Ref<platform::Button> NoRewardedButton;  // no behaviour reads it
    platform::Ref<platform::Button> UpgradeButton;
    platform::Ref<platform::Text> UpgradeButtonText;        // no behaviour reads it
    platform::Ref<platform::GameObject> UpgradeMovieImage;  // no behaviour reads it
    platform::Ref<platform::Button> noButton;
    // The kind on show, recorded by the signifier; the content does not depend on it.
    RewardedScripts::PopUpPropType popUpType = RewardedScripts::PopUpPropType::DualShot;
    std::vector<platform::Ref<platform::GameObject>> popUpPanels;
    bool isNoThanksOpen = true;
    bool adIsReady = false;  // no behaviour reads it
    std::string adSource;    // no behaviour reads it

    RewardedPanelController();
    RewardedPanelController(const RewardedPanelController& other);
    ~RewardedPanelController() override;

    // The opening: hides the decline button, wires the buttons, shows the first content panel,
    // schedules the decline button and sets the body's scale to 1.
    void OnEnable() override;

    // The two texts are not used.
    void SetMainUI(const std::string& newHeaderText, const std::string& newCaptionText);
    void PanelControls();
    void SetNoClickButton(RewardedScripts::PopUpPropType popUpType1);

private:
    // The decline click.
    void ClosePanel();
    // The upgrade click.
    void GetRewardedAd();
    // The advertisement's result action.
    void GetReward();
    platform::Routine ShowNoButtonLater();
};

// The kind's name as content and the report write it ("UpgradeGloves").
const char* PopUpPropTypeName(RewardedScripts::PopUpPropType kind);

}  // namespace General::Managers::RewardedScripts
