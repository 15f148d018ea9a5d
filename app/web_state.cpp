// What the page can read of the running game, for the browser test and for anyone looking at
// the console: the runner's sideways position, the money balance, the level, whether a run is
// going, whether the game is paused (the page hidden), and the frame times so far. Called from
// JavaScript between frames, never per frame.
#include <nlohmann/json.hpp>
#include <string>

#include "app/web_game.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "economy/money_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "shell/save_system.h"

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
    const MovementController* movement = MovementController::Instance();
    const platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    state["runner_x"] = runner != nullptr ? nlohmann::json(runner->position().x) : nullptr;
    const MoneyManager* money = MoneyManager::Instance();
    state["money"] = money != nullptr ? nlohmann::json(money->GetCurrentMoney()) : nullptr;
    const GameManager* manager = GameManager::Instance();
    state["run_started"] = manager != nullptr && manager->isGameStarted;
    const auto* save = Reusable::Save::SaveSystem::Instance();
    state["level"] = save != nullptr ? nlohmann::json(save->currentLevel) : nullptr;
    text = state.dump();
    return text.c_str();
}
