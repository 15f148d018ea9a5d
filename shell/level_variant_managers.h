// Level managers of the second and third level kinds: the same content choice with the index
// taken as n (not n - 1) and n mod R past allLevels, the hook and LevelCreated on creation, no
// status flags. Leans on the save system and the flow hub like the main manager.
#pragma once

#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/object.h"
#include "shell/level_creator.h"
#include "shell/level_manager.h"
#include "shell/level_type.h"

namespace Reusable::Managers {

template <class Self, class Creator>
class LevelVariantManager : public NonPersistentSingleton<Self>, public ILevelManager {
public:
    bool testMode = false;
    LevelContent levelType1ToTest;
    platform::Ref<Creator> levelCreator;
    LevelType levelType = LevelType::LevelType_1;
    std::vector<LevelContent> allLevels;
    std::vector<LevelContent> repeatLevels;
    LevelContent currentLevelType1Content;

    void Awake() override;
    virtual void Initialize();
    void SetupLevelIndex() override;
};

class Level2Manager : public LevelVariantManager<Level2Manager, Level2Creator> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kLevelManager;
};

class Level3Manager : public LevelVariantManager<Level3Manager, Level3Creator> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kLevelManager;
};

extern template class LevelVariantManager<Level2Manager, Level2Creator>;
extern template class LevelVariantManager<Level3Manager, Level3Creator>;

}  // namespace Reusable::Managers
