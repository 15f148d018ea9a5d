// Chooses the level content a scene plays from the saved per-kind level number, calls the
// level-building hook and raises LevelCreated, all in its creation step (Awake), before the
// GameManager's, which reads the chosen content. Leans on the save system and the flow hub.
#pragma once

#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"
#include "shell/level_creator.h"
#include "shell/level_type.h"

namespace Reusable::Managers {

using LevelContent = platform::AssetRef<GameData::LevelType1>;

class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    virtual void SetupLevelIndex() = 0;
};

// The content for 1-based level number `n` of a progression: allLevels first, then repeatLevels
// cycled. `offsetByOne` is the main manager's rule (index n - 1, repeat index counted past
// allLevels); the variants use index n and n mod R. A number below 1 counts as 1; lists that
// cannot cover the number are reported in one line and give the last content there is, or null.
LevelContent ChooseLevelContent(int n, bool offsetByOne, const std::vector<LevelContent>& allLevels,
                                const std::vector<LevelContent>& repeatLevels);

// The saved 1-based level number of level kind `kind`; 1 without a save system.
int SavedLevelNumber(LevelType kind);

class LevelManager : public NonPersistentSingleton<LevelManager>, public ILevelManager {
public:
    // After the flow hub and the save system, before the GameManager.
    static constexpr int kExecutionOrder = ExecutionOrder::kLevelManager;

    bool testMode = false;
    LevelContent levelType1ToTest;
    platform::Ref<LevelCreator> levelCreator;
    LevelType levelType = LevelType::LevelType_1;
    std::vector<LevelContent> allLevels;
    std::vector<LevelContent> repeatLevels;
    // Chosen on creation; not authored.
    LevelContent currentLevelType1Content;
    bool levelCompleted = false;
    bool gameOver = false;
    bool levelStarted = false;

    void Awake() override;
    virtual void Initialize();
    void SetupLevelIndex() override;

private:
    void LevelStarted();
};

}  // namespace Reusable::Managers
