// GameFlowActions: raises the level flow events; completion and failure mark the level manager.
#include "shell/game_flow_actions.h"

#include "shell/level_manager.h"

namespace Reusable::Actions {

void GameFlowActions::LevelStarted() {
    onLevelStarted.Invoke();
}

void GameFlowActions::LevelCreated() {
    onLevelCreated.Invoke();
}

void GameFlowActions::LevelCompleted(Reusable::Managers::LevelType levelType) {
    if (auto* manager = Reusable::Managers::LevelManager::Instance())
        manager->levelCompleted = true;
    onLevelCompleted.Invoke(levelType);
}

void GameFlowActions::LevelFailed() {
    if (auto* manager = Reusable::Managers::LevelManager::Instance())
        manager->gameOver = true;
    onLevelFailed.Invoke();
}

}  // namespace Reusable::Actions
