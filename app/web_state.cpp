// What the page can read of the running game, for the browser test and for anyone looking at
// the console: the runner's sideways position, the money balance, the level, whether a run is
// going, the settings switches, which screens are up (settings, result panel, offer pop-up),
// where their buttons are on the page, the back buffer's size and the frame times so far.
// Called from JavaScript between frames, never per frame; it only reads.
#include <nlohmann/json.hpp>
#include <string>

#include "app/web_game.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "economy/arrow_controller.h"
#include "economy/money_manager.h"
#include "economy/panel_behaviour.h"
#include "economy/settings_control.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_selectable.h"
#include "platform/web/web_backend.h"
#include "shell/save_system.h"

namespace {
constexpr float kShownScale = 0.99f;  // a popped-up control at (almost) full size

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->activeInHierarchy() &&
           object->transform()->localScale().x >= kShownScale;
}

// The button's rectangle in CSS pixels from the page's top-left corner, where a finger taps it;
// absent while the button is hidden, still growing in, or not laid out.
void AddButton(nlohmann::json& buttons, const char* name, const platform::Button* button,
               const platform::WebBackend& backend) {
    if (button == nullptr || !button->IsInteractable() || !Shown(button->gameObject()))
        return;
    const auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr || !rect->laidOut())
        return;
    const platform::Rect& screen = rect->canvasRect();
    const platform::Vec2 topLeft = backend.ScreenToPage({screen.x, screen.y + screen.height});
    const platform::Vec2 bottomRight = backend.ScreenToPage({screen.x + screen.width, screen.y});
    buttons[name] = {{"x", topLeft.x},
                     {"y", topLeft.y},
                     {"width", bottomRight.x - topLeft.x},
                     {"height", bottomRight.y - topLeft.y}};
}

const platform::Button* ButtonIn(const platform::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<platform::Button>() : nullptr;
}

void AddSettings(nlohmann::json& state, nlohmann::json& buttons, const platform::Scene& scene,
                 const platform::WebBackend& backend) {
    const auto* settings = scene.FindObjectOfType<SettingsControl>(true);
    state["sound_on"] = settings != nullptr ? nlohmann::json(settings->isSoundAllowed) : nullptr;
    state["haptics_on"] = settings != nullptr ? nlohmann::json(settings->isHapticAllowed) : nullptr;
    const auto* panel = scene.FindObjectOfType<SettingsPanel>(true);
    state["settings_open"] = panel != nullptr && panel->panel && panel->panel->activeInHierarchy();
    if (panel != nullptr)
        AddButton(buttons, "settings", panel->settingsButton.Get(), backend);
    if (settings != nullptr) {
        AddButton(buttons, "sound", settings->SoundButton.Get(), backend);
        AddButton(buttons, "haptics", settings->HapticButton.Get(), backend);
    }
}

void AddResultPanel(nlohmann::json& state, nlohmann::json& buttons, const GameManager* manager,
                    const platform::WebBackend& backend) {
    const platform::GameObject* victory =
        manager != nullptr ? manager->VictoryPanel.Get() : nullptr;
    const auto* panel = victory != nullptr ? victory->GetComponent<PanelBehaviour>() : nullptr;
    const bool open = panel != nullptr && victory->activeInHierarchy();
    state["result_panel"] = open;
    if (!open)
        return;
    const ArrowController* arrow = panel->arrowController.Get();
    state["claimed"] = arrow != nullptr && arrow->isClickedRewarded;
    // Until the claim controls have grown in, a tap anywhere continues.
    state["tap_to_continue"] = panel->isTapOpen && !Shown(panel->ClaimUIs.Get());
    if (Shown(panel->ClaimUIs.Get()))
        AddButton(buttons, "claim", ButtonIn(panel->ClaimUIs.Get()), backend);
    AddButton(buttons, "next", ButtonIn(panel->NextBtn.Get()), backend);
}

void AddOffer(nlohmann::json& state, nlohmann::json& buttons, const platform::WebBackend& backend) {
    using General::Managers::RewardedScripts::RewardedSignifierManager;
    const RewardedSignifierManager* offers = RewardedSignifierManager::Instance();
    const auto* popUp = offers != nullptr ? offers->popUp.Get() : nullptr;
    const bool open = popUp != nullptr && popUp->gameObject()->activeInHierarchy();
    state["offer_open"] = open;
    if (open)
        AddButton(buttons, "no_thanks", popUp->noButton.Get(), backend);
}
}  // namespace

// JSON text, valid until the next call; "null" before the game has started.
extern "C" const char* wingrun_web_state() {
    static std::string text;
    const wingrun::WebGame* game = wingrun::WebGame::Running();
    if (game == nullptr) {
        text = "null";
        return text.c_str();
    }
    nlohmann::json state;
    const wingrun::WebFrameStats& stats = game->stats();
    state["frames"] = stats.frames;
    state["paused"] = game->engine().paused();
    state["frame_ms_mean"] = stats.frames > 0 ? stats.frameMsTotal / stats.frames : 0.0;
    state["render_ms_mean"] = stats.frames > 0 ? stats.renderMsTotal / stats.frames : 0.0;
    const platform::WebBackend& backend = game->backend();
    state["backbuffer"] = {{"width", backend.drawableWidth()},
                           {"height", backend.drawableHeight()},
                           {"antialias", backend.antialiased()}};
    const MovementController* movement = MovementController::Instance();
    const platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    state["runner_x"] = runner != nullptr ? nlohmann::json(runner->position().x) : nullptr;
    const MoneyManager* money = MoneyManager::Instance();
    state["money"] = money != nullptr ? nlohmann::json(money->GetCurrentMoney()) : nullptr;
    const GameManager* manager = GameManager::Instance();
    state["run_started"] = manager != nullptr && manager->isGameStarted;
    state["run_finished"] = manager != nullptr && manager->isGameFinished;
    const auto* save = Reusable::Save::SaveSystem::Instance();
    state["level"] = save != nullptr ? nlohmann::json(save->currentLevel) : nullptr;
    nlohmann::json buttons = nlohmann::json::object();
    AddSettings(state, buttons, game->activeScene(), backend);
    AddResultPanel(state, buttons, manager, backend);
    AddOffer(state, buttons, backend);
    state["buttons"] = std::move(buttons);
    text = state.dump();
    return text.c_str();
}
