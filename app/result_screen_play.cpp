// The bot on the screens after a level. The result panel opens with tweens and pops, so every
// step waits until what it presses is shown at full size; the arrow's offer is read from the
// arrow itself, so the bot claims at the zone the game would pay for.
#include "app/result_screen_play.h"

#include <algorithm>
#include <cmath>

#include "app/scripted_taps.h"
#include "core/game_manager.h"
#include "economy/arrow_controller.h"
#include "economy/multiplier_script.h"
#include "economy/panel_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_selectable.h"
#include "shell/level_canvas_manager.h"

namespace wingrun {
namespace {
constexpr float kTapViewportY = 0.95f;         // near the top edge, away from every button
constexpr float kMultiplierTolerance = 1e-3f;  // offers are products of floats

platform::Button* ButtonIn(const platform::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<platform::Button>() : nullptr;
}
}  // namespace

void ResultScreenPlay::Begin(GameManager& game, bool won, const ScreenPlan& plan) {
    platform::GameObject* victory = game.VictoryPanel.Get();
    panel_ = victory != nullptr ? victory->GetComponent<PanelBehaviour>() : nullptr;
    auto* canvases = LevelCanvasManager::Instance();
    defeatCanvas_ = canvases != nullptr ? canvases->levelFailedCanvas.Get() : nullptr;
    won_ = won;
    plan_ = plan;
    shopper_ = UpgradeShopper(plan.shopping);
    shopper_.Begin();
    step_ = Step::Wait;
    multiplierClaimed_ = 0;
    waited_ = 0;
    tapAt_ = -1;
}

bool ResultScreenPlay::BeforeFrame(platform::ScriptedPointer& pointer, double dt) {
    if (step_ == Step::Left)
        return true;
    const bool left = won_ ? OnResultPanel(pointer, dt) : OnDefeatScreen(pointer);
    if (left)
        step_ = Step::Left;
    return left;
}

bool ResultScreenPlay::Settled() const {
    if (step_ == Step::Claimed || step_ == Step::Left)
        return true;
    const platform::GameObject* canvas = defeatCanvas_.Get();
    return !won_ && canvas != nullptr && canvas->activeInHierarchy();
}

bool ResultScreenPlay::OnResultPanel(platform::ScriptedPointer& pointer, double dt) {
    PanelBehaviour* panel = panel_.Get();
    if (panel == nullptr || !panel->gameObject()->activeInHierarchy())
        return false;
    platform::GameObject* claim = panel->ClaimUIs.Get();
    ArrowController* arrow = panel->arrowController.Get();
    const bool rewarded = panel->ClaimPanel && panel->ClaimPanel->activeInHierarchy();
    if (rewarded && arrow != nullptr && step_ == Step::Wait) {
        if (Shop(pointer, *panel))
            return false;
        if (ShownAtFullSize(claim)) {
            step_ = Step::Tapped;
        } else if (panel->isTapOpen &&
                   TapAt(pointer, pointer.ViewportToScreen({0.5f, kTapViewportY}))) {
            step_ = Step::Tapped;
        }
        return false;
    }
    if (rewarded && arrow != nullptr && step_ == Step::Tapped) {
        if (!ShownAtFullSize(claim))
            return false;
        if (arrow->isClickedRewarded) {
            step_ = Step::Claimed;
            return false;
        }
        waited_ += dt;
        const float offered = OfferedMultiplier(*arrow);
        platform::Button* button = ButtonIn(claim);
        if (button != nullptr &&
            (pointer.down() || TimeToClaim(offered, BestMultiplier(*panel->gameObject()))) &&
            TapButton(pointer, *button)) {
            multiplierClaimed_ = offered;
            step_ = Step::Claimed;
        }
        return false;
    }
    platform::Button* next = ButtonIn(panel->NextBtn.Get());
    return next != nullptr && panel->NextBtn->activeInHierarchy() && TapButton(pointer, *next);
}

// The zone wanted is seen, then tapped for a reaction time later, wherever the arrow has gone by
// then; after the patience any zone will do.
bool ResultScreenPlay::TimeToClaim(float offered, float best) {
    if (waited_ >= plan_.patience)
        return true;
    const bool wanted =
        (plan_.claim == ScreenPlan::Claim::Best && offered >= best - kMultiplierTolerance) ||
        (plan_.claim == ScreenPlan::Claim::Zone &&
         std::abs(offered - plan_.zone) <= kMultiplierTolerance);
    if (wanted && tapAt_ < 0)
        tapAt_ = waited_ + plan_.reaction;
    return tapAt_ >= 0 && waited_ >= tapAt_;
}

// The row is usable once the prompt has popped up (the panel lets touches through to it) and
// the opening is over (the next-level button is shown after the last opening tween, and the
// row's affordability has been checked when the top bar landed).
bool ResultScreenPlay::Shop(platform::ScriptedPointer& pointer, const PanelBehaviour& panel) {
    if (!plan_.shop || shopper_.done() || ShownAtFullSize(panel.ClaimUIs.Get()))
        return false;
    const platform::GameObject* next = panel.NextBtn.Get();
    if (!panel.isTapOpen || next == nullptr || !next->activeInHierarchy())
        return true;
    return shopper_.BeforeFrame(pointer, *panel.gameObject());
}

bool ResultScreenPlay::OnDefeatScreen(platform::ScriptedPointer& pointer) {
    platform::GameObject* canvas = defeatCanvas_.Get();
    if (canvas == nullptr || !canvas->activeInHierarchy())
        return false;
    platform::Button* restart = ButtonIn(canvas);
    return restart != nullptr && TapButton(pointer, *restart);
}

float ResultScreenPlay::OfferedMultiplier(const ArrowController& arrow) const {
    const float base = arrow.BaseMoney();
    return base != 0 ? arrow.getMoney / base : 0.0f;
}

float ResultScreenPlay::BestMultiplier(const platform::GameObject& panel) {
    float best = 0;
    for (const MultiplierScript* zone : panel.GetComponentsInChildren<MultiplierScript>(true))
        best = std::max(best, zone->multiplier);
    return best;
}

}  // namespace wingrun
