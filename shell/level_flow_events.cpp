// LevelFlowEvents: subscribed from its start step until it is destroyed.
#include "shell/level_flow_events.h"

#include "shell/game_flow_actions.h"

void LevelFlowEvents::Start() {
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelStarted.Add(this, &LevelFlowEvents::LevelStarted);
        flow->onLevelCompleted.Add(this, &LevelFlowEvents::LevelCompleted);
        flow->onLevelFailed.Add(this, &LevelFlowEvents::LevelFailed);
    }
    // Raised after subscribing, so a level event set off by content wired here is still relayed;
    // it fires even without a flow hub.
    onLevelReady.Invoke();
}

void LevelFlowEvents::OnDestroy() {
    // A null hub leaves nothing to undo, since its subscriptions died with it.
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelStarted.RemoveAll(this);
        flow->onLevelCompleted.RemoveAll(this);
        flow->onLevelFailed.RemoveAll(this);
    }
}
