// The saved level counters: read once when a level scene is created (Awake), raised and
// written at once when a level is won (the flow hub's onLevelCompleted), optionally wiped on
// quit. Leans on the preference store, the singleton base and the level flow hub.
#pragma once

#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "shell/level_type.h"

namespace Reusable::Save {

class SaveSystem : public NonPersistentSingleton<SaveSystem> {
public:
    // Before the level loader and the level manager, which read the counters on creation,
    // and after the flow hub, which OnEnable subscribes to.
    static constexpr int kExecutionOrder = ExecutionOrder::kSaveSystem;

    // Authored test switch: delete the level counters when the application quits.
    bool resetSaveFile = false;
    // Stored level number of each level kind, indexed by the kind's value; filled on creation.
    std::vector<int> currentLevelsForEachGameType;
    // Overall level number, 1-based.
    int currentLevel = 1;
    // Set once this scene's win has been counted; never cleared within the scene.
    bool levelCountIncreased = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    // The number of the level being played, before or after its win was counted.
    int CurrentLevel() const;

private:
    void LevelCompleted(Reusable::Managers::LevelType levelType);
};

}  // namespace Reusable::Save
