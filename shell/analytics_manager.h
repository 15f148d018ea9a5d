// Reports level start, completion and failure to the analytics service with the level number.
// A per-scene singleton that subscribes to the flow hub on creation (Awake), ahead of the level
// manager so the scene's LevelCreated is counted as the level start. The start is sent at its
// start step, once every creation step has run, and not at all from a scene that has asked to
// be loaded again (the first launch's reload): one start per level played. Leans on the save
// system's level counter, the level canvases and platform/services/analytics.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "shell/level_type.h"

class AnalyticsManager : public NonPersistentSingleton<AnalyticsManager> {
public:
    // After the flow hub it subscribes to, before the level manager raises LevelCreated.
    static constexpr int kExecutionOrder = ExecutionOrder::kAnalyticsManager;

    enum class ProgressType : std::int32_t { Start = 0, Complete = 1, Fail = 2 };

    // The names of the progress kinds, indexed by ProgressType.
    std::array<std::string, 3> progressTypeStrings = {"Start", "Complete", "Fail"};

    void Awake() override;
    void Start() override;
    // A manager removed before its scene's hub leaves no handler behind on it.
    void OnDestroy() override;

private:
    // The progression hook every handler calls; it sends nothing.
    void ProgressionEvents(ProgressType) {}

    void LevelCompleted(Reusable::Managers::LevelType levelType);
    void LevelFailed();
    void LevelCreated();
    void LevelStarted() {}
    // Sends the pending level start unless this scene is about to be replaced.
    void SendLevelStart();

    bool started_ = false;
    bool startPending_ = false;
};
