// The bot on the screens after a level. The result panel opens with tweens and pops, so every
// step waits until what it presses is shown at full size; the arrow's offer is read from the
// arrow itself, so the bot claims at the zone the game would pay for.
#include "app/result_screen_play.h"

#include <algorithm>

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
constexpr float kShownScale = 0.99f;           // a popped-up control at (almost) full size
constexpr float kTapViewportY = 0.95f;         // near the top edge, away from every button
constexpr float kMultiplierTolerance = 1e-3f;  // offers are products of floats
constexpr double kWaitForBestSeconds = 6.0;    // then any zone will do

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->activeInHierarchy() &&
           object->transform()->localScale().x >= kShownScale;
}

platform::Button* ButtonIn(const platform::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<platform::Button>() : nullptr;
}
}  // namespace

void ResultScreenPlay::Begin(GameManager& game, bool won) {
    platform::GameObject* victory = game.VictoryPanel.Get();
    panel_ = victory != nullptr ? victory->GetComponent<PanelBehaviour>() : nullptr;
    auto* canvases = LevelCanvasManager::Instance();
    defeatCanvas_ = canvases != nullptr ? canvases->levelFailedCanvas.Get() : nullptr;
    won_ = won;
    step_ = Step::Wait;
    multiplierClaimed_ = 0;
    waitedForBest_ = 0;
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
        if (Shown(claim)) {
            step_ = Step::Tapped;
        } else if (panel->isTapOpen && Tap(pointer)) {
            step_ = Step::Tapped;
        }
        return false;
    }
    if (rewarded && arrow != nullptr && step_ == Step::Tapped) {
        if (!Shown(claim))
            return false;
        if (arrow->isClickedRewarded) {
            step_ = Step::Claimed;
            return false;
        }
        waitedForBest_ += dt;
        const float offered = OfferedMultiplier(*arrow);
        const bool best = offered >= BestMultiplier(*panel->gameObject()) - kMultiplierTolerance;
        platform::Button* button = ButtonIn(claim);
        if (button != nullptr &&
            (best || waitedForBest_ >= kWaitForBestSeconds || pointer.down()) &&
            Click(pointer, *button)) {
            multiplierClaimed_ = offered;
            step_ = Step::Claimed;
        }
        return false;
    }
    platform::Button* next = ButtonIn(panel->NextBtn.Get());
    return next != nullptr && panel->NextBtn->activeInHierarchy() && Click(pointer, *next);
}

bool ResultScreenPlay::OnDefeatScreen(platform::ScriptedPointer& pointer) {
    platform::GameObject* canvas = defeatCanvas_.Get();
    if (canvas == nullptr || !canvas->activeInHierarchy())
        return false;
    platform::Button* restart = ButtonIn(canvas);
    return restart != nullptr && Click(pointer, *restart);
}

bool ResultScreenPlay::Click(platform::ScriptedPointer& pointer, platform::Button& button) {
    if (pointer.down()) {
        pointer.Release();
        return true;
    }
    const auto* rect = button.gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr)
        return false;
    pointer.Press(rect->screenCenter());
    return false;
}

bool ResultScreenPlay::Tap(platform::ScriptedPointer& pointer) {
    if (pointer.down()) {
        pointer.Release();
        return true;
    }
    pointer.Press(pointer.ViewportToScreen({0.5f, kTapViewportY}));
    return false;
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
