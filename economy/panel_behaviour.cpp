// PanelBehaviour: the recording, the reset and opening tweens, the two contents, the pops of
// the prompt and the claim controls, and the one-time claim.
#include "economy/panel_behaviour.h"

#include <string>
#include <utility>

#include "core/game_manager.h"
#include "economy/arrow_controller.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace {

// Animates the result panel open and pays out its claim once. Awake records the authored scale and
// alpha of the parts, and each OnEnable shrinks and hides them and tweens them back to those
// records. OpenPanel then branches on the ad type: the standard content needs nothing more, while
// the claim content shows either its controls at once or a tap prompt that OpenClaimUI later swaps
// for them. Later steps hang on tween callbacks, which hold a Ref to the panel because it may be
// destroyed before they run.
constexpr float kTopBarRise = 200;
constexpr float kTopBarRestY = 315;
constexpr float kPoppedDownScale = 0.1f;
constexpr float kPopTime = 0.3f;
constexpr float kMinScaleAmount = 0.01f;
constexpr float kMaxScaleAmount = 1;

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

PanelBehaviour::PanelBehaviour() = default;
PanelBehaviour::PanelBehaviour(const PanelBehaviour& other) = default;
PanelBehaviour::~PanelBehaviour() = default;

void PanelBehaviour::Awake() {
    // Must happen before the first opening, which sets alphas to 0 and shrinks the parts. Recorded
    // later, those values would become the tween targets and the panel would stay invisible.
    SaveInitialStatus();
    // Only reports the bad value. ScaleAmount does the limiting at each use, and the authored
    // field keeps its value.
    if (initialScaleAmount < kMinScaleAmount || initialScaleAmount > kMaxScaleAmount) {
        platform::Log::Error("PanelBehaviour on \"" + gameObject()->name() +
                             "\": initialScaleAmount " +
                             platform::ShortestFloat(initialScaleAmount) +
                             " is outside 0.01 to 1; the parts start at " +
                             platform::ShortestFloat(ScaleAmount()) + " of their size");
    }
}

void PanelBehaviour::OnEnable() {
    OpenPanel();
}

// Treats images and texts as one run of indices, images first: with 3 images and 2 texts, index 4
// is texts[1]. The index must stay below PartCount(), and an empty slot gives null.
platform::Graphic* PanelBehaviour::PartAt(std::size_t i) const {
    if (i < images.size())
        return images[i].Get();
    return texts[i - images.size()].Get();
}

float PanelBehaviour::ScaleAmount() const {
    // An authored 0 becomes 0.01 and a 2 becomes 1, so the parts open by growing or by keeping
    // their size, not by shrinking.
    return platform::math::Clamp(initialScaleAmount, kMinScaleAmount, kMaxScaleAmount);
}

void PanelBehaviour::SaveInitialStatus() {
    // Filled with defaults first, so an empty slot still takes up its place and both lists stay in
    // step with the PartAt indices.
    initialScales.assign(PartCount(), platform::Vec3(1.0f));
    initialAlphas.assign(PartCount(), 1.0f);
    for (std::size_t i = 0; i < PartCount(); ++i) {
        if (const platform::Graphic* part = PartAt(i)) {
            initialScales[i] = part->transform()->localScale();
            initialAlphas[i] = part->alpha();
        }
    }
    if (const platform::Image* background = panel.Get())
        panelAlpha = background->alpha();
}

bool PanelBehaviour::IsStandardMode() {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the panel falls back to the standard content.
    return game == nullptr || game->adType == AdType::Standard;
}

void PanelBehaviour::SetPanelRaycast(bool blocks) {
    if (platform::Image* background = panel.Get())
        background->raycastTarget = blocks;
}

void PanelBehaviour::OpenPanel() {
    if (IsStandardMode()) {
        SetActive(StandardPanel, true);
        CommonOpening();
        return;
    }
    CommonOpening();
    SetActive(ClaimPanel, true);
    // This form has no upgrade row and so no prompt to tap away: the claim controls pop up
    // straight away.
    if (victoryPanelType == VictoryPanelType::WithoutIncremental) {
        SetEndGameIncrementalButtons(false);
        PopScale(ClaimUIs.Get(), true, nullptr);
        return;
    }
    SetEndGameIncrementalButtons(true);
    // The prompt is up: touches pass the background to the run's touch surface, whose next
    // tap opens the claim controls.
    platform::Ref<PanelBehaviour> self = this;
    // The flag is set when the 0.3 s pop ends, not when it starts, so isTapOpen stays as it was
    // while the prompt is still growing.
    PopScale(tapToContinueText.Get(), true, [self] {
        if (PanelBehaviour* p = self.Get()) {
            p->SetPanelRaycast(false);
            p->isTapOpen = true;
        }
    });
}

void PanelBehaviour::CommonOpening() {
    if (platform::GameObject* top = panelTopPanel.Get()) {
        // Lifts the bar relative to where it stands, while the tween lands it on a fixed height:
        // from a rest at 315 it jumps to 515 and drops back to 315.
        if (auto* rect = top->GetComponent<platform::RectTransform>())
            rect->anchoredPosition.y += kTopBarRise;
    }
    SetActive(NextBtn, false);
    SetPanelRaycast(false);
    // The tweens start from the current values, so the reset has to come first. In the other order
    // there would be nothing to animate from.
    ScaleAndAlphaChange();
    OpenPanelTweens();
}

void PanelBehaviour::ScaleAndAlphaChange() {
    if (platform::Image* background = panel.Get())
        background->SetAlpha(0);
    const float amount = ScaleAmount();
    for (std::size_t i = 0; i < PartCount(); ++i) {
        if (platform::Graphic* part = PartAt(i)) {
            // Works from the recorded scale, not the current one, so repeated openings do not
            // shrink the part further: a recorded 2 with an amount of 0.5 starts at 1 each time.
            part->transform()->SetLocalScale(initialScales[i] * amount);
            part->SetAlpha(0);
        }
    }
}

void PanelBehaviour::OpenPanelTweens() {
    using platform::Ease;
    using platform::Tweens;
    platform::GameObject* top = panelTopPanel.Get();
    if (auto* rect = top != nullptr ? top->GetComponent<platform::RectTransform>() : nullptr) {
        // The bar lands where the upgrade buttons on the panel can be paid for or not.
        Tweens::AnchoredPositionY(rect, kTopBarRestY, openTime)
            .SetEase(Ease::OutBounce)
            .OnComplete([] {
                if (IncrementalManager* upgrades = IncrementalManager::instance())
                    upgrades->CheckAffordability();
            });
    }
    for (std::size_t i = 0; i < PartCount(); ++i) {
        platform::Graphic* part = PartAt(i);
        if (part == nullptr)
            continue;
        // The targets are the recorded values, not 1, so a part authored half transparent or
        // enlarged returns to that look.
        Tweens::Scale(part->transform(), initialScales[i], openTime).SetEase(Ease::Linear);
        Tweens::Alpha(part, initialAlphas[i], openTime).SetEase(Ease::Linear);
    }
    platform::Image* background = panel.Get();
    if (background == nullptr)
        return;
    platform::Ref<PanelBehaviour> self = this;
    // This callback is what brings NextBtn back after CommonOpening turned it off, so the button
    // appears once the background has faded in, and it needs panel to be assigned.
    Tweens::Alpha(background, panelAlpha, openTime).SetEase(Ease::Linear).OnComplete([self] {
        PanelBehaviour* p = self.Get();
        if (p == nullptr)
            return;
        // Only the standard content keeps touches off the run behind the panel; the claim
        // content leaves them to the tap prompt.
        if (IsStandardMode())
            p->SetPanelRaycast(true);
        SetActive(p->NextBtn, true);
    });
}

// Pops an object up from 0.1 to full size, or down to 0.1, where it stays active until someone
// turns it off. A null object returns without calling onComplete, so a chained step does not
// start. The cubic ease begins slowly: halfway through the 0.3 s a pop up has covered an eighth of
// the way and stands near 0.21.
void PanelBehaviour::PopScale(platform::GameObject* scaleObject, bool isScaleUp,
                              std::function<void()> onComplete) {
    if (scaleObject == nullptr)
        return;
    platform::Transform* t = scaleObject->transform();
    if (isScaleUp) {
        // The start scale is set while the object is off, so it comes on already small.
        scaleObject->SetActive(false);
        t->SetLocalScale(platform::Vec3(kPoppedDownScale));
        scaleObject->SetActive(true);
    }
    const float to = isScaleUp ? 1.0f : kPoppedDownScale;
    platform::Tween pop =
        platform::Tweens::Scale(t, platform::Vec3(to), kPopTime).SetEase(platform::Ease::InCubic);
    if (onComplete)
        pop.OnComplete(std::move(onComplete));
}

void PanelBehaviour::OpenClaimUI() {
    SetEndGameIncrementalButtons(false);
    // Blocks touches at once, before the prompt starts to shrink, so further taps land on the
    // panel and not on what lies behind it.
    SetPanelRaycast(true);
    platform::Ref<PanelBehaviour> self = this;
    // The two pops run one after the other: the prompt shrinks for 0.3 s, then the claim controls
    // grow for 0.3 s. The prompt's object is turned off only at the end, after about 0.6 s.
    PopScale(tapToContinueText.Get(), false, [self] {
        PanelBehaviour* p = self.Get();
        if (p == nullptr)
            return;
        p->PopScale(p->ClaimUIs.Get(), true, [self] {
            if (PanelBehaviour* q = self.Get())
                SetActive(q->tapToContinueText, false);
        });
    });
}

void PanelBehaviour::SetEndGameIncrementalButtons(bool isOpen) {
    for (const platform::Ref<platform::GameObject>& button : IncrementalButtonList)
        SetActive(button, isOpen);
}

void PanelBehaviour::ClaimButtonFunction() {
    ArrowController* arrow = arrowController.Get();
    // Without an arrow there is no amount to pay, so nothing happens and onClaimed is not raised.
    if (arrow == nullptr || arrow->isClickedRewarded)
        return;
    // Set before paying and before the event, so a second click, or a listener that calls back in
    // here, finds the claim already used.
    arrow->isClickedRewarded = true;
    if (MoneyManager* money = MoneyManager::Instance())
        money->IncreaseMoney(arrow->getMoney);
    // Comes after the payment, so listeners see the new balance. It is raised even when there is
    // no MoneyManager to pay into.
    onClaimed.Invoke();
}
