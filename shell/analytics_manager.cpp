// AnalyticsManager: the three level events, each with the number of the level they concern.
#include "shell/analytics_manager.h"

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "shell/game_flow_actions.h"
#include "shell/level_canvas_manager.h"
#include "shell/save_system.h"

namespace {

// The overall level number the save system holds: the level being played, or, once a win has
// been counted, the one after it. 1 without a save system, like the level loader.
int SavedCurrentLevel() {
    const auto* save = Reusable::Save::SaveSystem::Instance();
    return save != nullptr ? save->currentLevel : 1;
}

}  // namespace

void AnalyticsManager::Awake() {
    if (!Register())
        return;
    auto* flow = Reusable::Actions::GameFlowActions::Instance();
    if (flow == nullptr)
        return;
    flow->onLevelCompleted.Add(this, &AnalyticsManager::LevelCompleted);
    flow->onLevelFailed.Add(this, &AnalyticsManager::LevelFailed);
    flow->onLevelCreated.Add(this, &AnalyticsManager::LevelCreated);
    flow->onLevelStarted.Add(this, &AnalyticsManager::LevelStarted);
}

void AnalyticsManager::Start() {
    platform::Log::Warning("Uncomment methods to enable analytics!");
    started_ = true;
    SendLevelStart();
}

void AnalyticsManager::OnDestroy() {
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelCompleted.RemoveAll(this);
        flow->onLevelFailed.RemoveAll(this);
        flow->onLevelCreated.RemoveAll(this);
        flow->onLevelStarted.RemoveAll(this);
    }
}

// The won level's number whichever completion handler runs first: once the save has counted
// the win its number is one higher and its flag is set, so subtracting the flag undoes it.
void AnalyticsManager::LevelCompleted(Reusable::Managers::LevelType) {
    const auto* save = Reusable::Save::SaveSystem::Instance();
    const int won = SavedCurrentLevel() - (save != nullptr && save->levelCountIncreased ? 1 : 0);
    platform::Analytics::LevelCompleted(won);
    ProgressionEvents(ProgressType::Complete);
}

void AnalyticsManager::LevelFailed() {
    platform::Analytics::LevelFailed(SavedCurrentLevel());
    ProgressionEvents(ProgressType::Fail);
}

// A scene's creation steps may still ask for it to be loaded again after the level manager has
// raised LevelCreated, so the start waits for this manager's start step.
void AnalyticsManager::LevelCreated() {
    startPending_ = true;
    if (started_)
        SendLevelStart();
}

void AnalyticsManager::SendLevelStart() {
    if (!startPending_)
        return;
    startPending_ = false;
    const LevelCanvasManager* canvases = LevelCanvasManager::Instance();
    if (canvases != nullptr && canvases->RestartRequested())
        return;
    platform::Analytics::LevelStarted(SavedCurrentLevel());
    ProgressionEvents(ProgressType::Start);
}
