// The hub of level flow events: created, started, completed (with the level kind) and failed.
// Raised by the level manager (creation), the touch controls (start) and the GameManager (end);
// handlers run in subscription order. A per-scene singleton; its subscriptions die with it.
#pragma once

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/event.h"
#include "shell/level_type.h"

namespace Reusable::Actions {

class GameFlowActions : public NonPersistentSingleton<GameFlowActions> {
public:
    // First of the level flow: every other flow component subscribes on its creation.
    static constexpr int kExecutionOrder = ExecutionOrder::kGameFlowActions;

    platform::Event<> onLevelStarted;
    platform::Event<> onLevelCreated;
    platform::Event<Reusable::Managers::LevelType> onLevelCompleted;
    platform::Event<> onLevelFailed;

    // Ignored once the level manager has seen the level completed or failed.
    void LevelStarted();
    void LevelCreated();
    // Sets the level manager's levelCompleted (when there is one), then raises.
    void LevelCompleted(Reusable::Managers::LevelType levelType);
    // Sets the level manager's gameOver (when there is one), then raises.
    void LevelFailed();
};

}  // namespace Reusable::Actions
