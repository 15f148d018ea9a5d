// The result panel after a won level: each activation resets its parts and animates them in
// (the top bar drops with a bounce, images and texts grow and fade in, the background fades
// in, then the next-level button shows), with the standard or the claim content by the run
// manager's adType. Tweens and pops run in the tween phase; the claim runs at click time.
#pragma once

#include <functional>
#include <vector>

#include "core/claim_tap_target.h"
#include "economy/victory_panel_type.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class ArrowController;
namespace platform {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace platform

class PanelBehaviour : public platform::Component, public ClaimTapTarget {
public:
    // The sound's hook: raised once per panel when the run's earnings are claimed.
    static inline platform::Event<> onClaimed;

    // --- authored
    // The top bar (with a RectTransform); it rests at anchored y 315.
    platform::Ref<platform::GameObject> panelTopPanel;
    // Parts that grow and fade in: every image, then every text (the per-part lists below
    // follow that order).
    std::vector<platform::Ref<platform::Image>> images;
    std::vector<platform::Ref<platform::Text>> texts;
    // The background: fades in, and blocks touches to what lies behind while a raycast target.
    platform::Ref<platform::Image> panel;
    // --- recorded on creation
    std::vector<platform::Vec3> initialScales;
    std::vector<float> initialAlphas;
    float panelAlpha = 0;
    // --- authored
    // Seconds of every opening tween.
    float openTime = 0.5f;
    // Start size of every part as a factor of its authored scale; authored from 0.01 to 1.
    float initialScaleAmount = 0.5f;
    platform::Ref<platform::GameObject> NextBtn;
    platform::Ref<platform::GameObject> StandardPanel;
    platform::Ref<platform::GameObject> ClaimPanel;
    // The claim controls: the arrow over the zone bar and the claim button, whose click calls
    // ClaimButtonFunction.
    platform::Ref<platform::GameObject> ClaimUIs;
    platform::Ref<ArrowController> arrowController;
    VictoryPanelType victoryPanelType = VictoryPanelType::WithIncremental;
    // Upgrade buttons shown on the panel (type WithIncremental only).
    std::vector<platform::Ref<platform::GameObject>> IncrementalButtonList;
    // The tap-to-continue prompt (type WithIncremental only).
    platform::Ref<platform::GameObject> tapToContinueText;
    // Set once the prompt has popped up (type WithIncremental only); never cleared.
    bool isTapOpen = false;
    // Authored, not read by any operation.
    platform::Ref<platform::GameObject> noThanksButton;

    PanelBehaviour();
    // Out of line: the referenced types are only forward-declared here.
    PanelBehaviour(const PanelBehaviour& other);
    ~PanelBehaviour() override;

    // Records every part's authored scale and alpha and the background's alpha, and listens to
    // the claim button.
    void Awake() override;
    // Every activation reopens the panel.
    void OnEnable() override;

    void OpenPanel();
    // The tap after the prompt: upgrade buttons away, the background blocks touches, the
    // prompt pops down and the claim controls pop up.
    void OpenClaimUI() override;
    bool IsTapOpen() const override { return isTapOpen; }
    // Pays the arrow's offer once per panel; later presses do nothing.
    void ClaimButtonFunction();
    // The reset before the opening: background alpha 0, every part at initialScaleAmount of
    // its recorded scale with alpha 0.
    void ScaleAndAlphaChange();
    // The opening tweens, all started at once.
    void OpenPanelTweens();

private:
    void SaveInitialStatus();
    // Steps shared by both modes: the top bar up by 200, the next-level button and the
    // background's touch blocking off, the reset, the opening tweens.
    void CommonOpening();
    void SetEndGameIncrementalButtons(bool isOpen);
    // Up: from 0.1 to 1 (the object is switched off and on first); down: to 0.1. Both over
    // 0.3 s, in cubic; `onComplete` runs once when the pop ends.
    void PopScale(platform::GameObject* scaleObject, bool isScaleUp,
                  std::function<void()> onComplete);
    // Part i of the images-then-texts order; null when that reference is gone.
    platform::Graphic* PartAt(std::size_t i) const;
    std::size_t PartCount() const { return images.size() + texts.size(); }
    // The run manager's adType is Standard (also when there is no run manager).
    static bool IsStandardMode();
    // initialScaleAmount within its authoring range.
    float ScaleAmount() const;
    void SetPanelRaycast(bool blocks);
};
