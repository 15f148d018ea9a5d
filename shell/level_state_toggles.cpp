// A toggle adds its handler when it is enabled and again at start, so one event may run it
// twice; hiding an object that is already hidden does nothing more. Its handlers are added as
// (object, member) pairs, so disabling or destroying it removes every one of them.
#include "shell/level_state_toggles.h"

#include "platform/core/game_object.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"

using Reusable::Actions::GameFlowActions;

void LevelStateToggle::OnEnable() {
    if (PhaseOver()) {
        DisableSelf();
        return;
    }
    Subscribe();
}

void LevelStateToggle::Subscribe() {
    if (GameFlowActions* flow = GameFlowActions::Instance())
        Listen(*flow);
}

void LevelStateToggle::Unsubscribe() {
    if (GameFlowActions* flow = GameFlowActions::Instance())
        Forget(*flow);
}

void LevelStateToggle::DisableSelf() {
    gameObject()->SetActive(false);
}

void DisableOnLevelStart::Listen(GameFlowActions& flow) {
    flow.onLevelStarted.Add<LevelStateToggle>(this, &DisableOnLevelStart::DisableSelf);
}
void DisableOnLevelStart::Forget(GameFlowActions& flow) {
    flow.onLevelStarted.RemoveAll(this);
}
bool DisableOnLevelStart::PhaseOver() const {
    const auto* level = Reusable::Managers::LevelManager::Instance();
    return level != nullptr && level->levelStarted;
}

void DisableOnLevelComplete::Listen(GameFlowActions& flow) {
    flow.onLevelCompleted.Add(this, &DisableOnLevelComplete::LevelCompleted);
}
void DisableOnLevelComplete::Forget(GameFlowActions& flow) {
    flow.onLevelCompleted.RemoveAll(this);
}

void DisableOnFail::Listen(GameFlowActions& flow) {
    flow.onLevelFailed.Add<LevelStateToggle>(this, &DisableOnFail::DisableSelf);
}
void DisableOnFail::Forget(GameFlowActions& flow) {
    flow.onLevelFailed.RemoveAll(this);
}
