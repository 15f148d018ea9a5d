// The second and third level kinds' managers: the variant content rule, hook, LevelCreated.
#include "shell/level_variant_managers.h"

#include "shell/game_flow_actions.h"
#include "shell/save_system.h"

namespace Reusable::Managers {

template <class Self, class Creator>
void LevelVariantManager<Self, Creator>::Awake() {
    NonPersistentSingleton<Self>::Awake();
    Initialize();
}

// Keeps the order of LevelManager::Initialize, content first and LevelCreated last, but adds no
// level-start handler.
template <class Self, class Creator>
void LevelVariantManager<Self, Creator>::Initialize() {
    SetupLevelIndex();
    if (Creator* creator = levelCreator.Get())
        creator->CreateLevel();
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance())
        flow->LevelCreated();
}

template <class Self, class Creator>
void LevelVariantManager<Self, Creator>::SetupLevelIndex() {
    // The levelType field, not the class, decides which saved number is read. With three entries
    // in allLevels, number 2 gives allLevels[2].
    currentLevelType1Content =
        testMode ? levelType1ToTest
                 : ChooseLevelContent(SavedLevelNumber(levelType), false, allLevels, repeatLevels);
}

// The template bodies live in this file, so another variant needs its own instantiation here to
// link.
template class LevelVariantManager<Level2Manager, Level2Creator>;
template class LevelVariantManager<Level3Manager, Level3Creator>;

}  // namespace Reusable::Managers
