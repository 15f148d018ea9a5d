// Authored events on the level flow: content wires calls to the moments of a level (the scene's
// start step, the first touch, a win, a loss), as the tutorial's steps are wired. Raises
// onLevelReady at its start step, then relays the flow hub's events while it lives; leans on
// the GameFlowActions singleton.
#pragma once

#include "platform/core/action_event.h"
#include "platform/core/component.h"
#include "shell/level_type.h"

class LevelFlowEvents : public platform::Component {
public:
    // --- authored
    // The scene's level is set up: every creation step has run.
    platform::ActionEvent onLevelReady;
    // The first touch of the level has been accepted.
    platform::ActionEvent onLevelStarted;
    platform::ActionEvent onLevelCompleted;
    platform::ActionEvent onLevelFailed;

    void Start() override;
    void OnDestroy() override;

private:
    void LevelStarted() { onLevelStarted.Invoke(); }
    void LevelCompleted(Reusable::Managers::LevelType) { onLevelCompleted.Invoke(); }
    void LevelFailed() { onLevelFailed.Invoke(); }
};
