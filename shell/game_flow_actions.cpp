// GameFlowActions: raises the level flow events; completion and failure mark the level manager.
#include "shell/game_flow_actions.h"

#include "shell/level_manager.h"

namespace Reusable::Actions {

// A level that has ended does not start again: a first accepted touch on its result screens
// (the run itself may have been started by an earlier, ignored touch) would otherwise raise the
// start and its listeners would hide those screens.
void GameFlowActions::LevelStarted() {
    const auto* manager = Reusable::Managers::LevelManager::Instance();
    if (manager != nullptr && (manager->levelCompleted || manager->gameOver))
        return;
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
