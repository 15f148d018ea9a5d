// LevelManager: content choice from the saved per-kind number, the hook, LevelCreated.
#include "shell/level_manager.h"

#include <string>

#include "platform/core/log.h"
#include "shell/game_flow_actions.h"
#include "shell/save_system.h"

namespace Reusable::Managers {
namespace {

using Content = LevelContent;

Content LastContent(const std::vector<Content>& allLevels,
                    const std::vector<Content>& repeatLevels) {
    if (!repeatLevels.empty())
        return repeatLevels.back();
    return allLevels.empty() ? Content() : allLevels.back();
}

}  // namespace

// Inputs: n (1-based level number of the kind), the two lists. The main rule plays
// allLevels[n-1], then repeatLevels[(n-1-A) mod R]; the variants allLevels[n], then
// repeatLevels[n mod R].
Content ChooseLevelContent(int n, bool offsetByOne, const std::vector<Content>& allLevels,
                           const std::vector<Content>& repeatLevels) {
    // Clamping first keeps both index rules from going negative when the saved number is 0 or
    // below.
    const int number = n < 1 ? 1 : n;
    const int index = offsetByOne ? number - 1 : number;
    const int a = static_cast<int>(allLevels.size());
    const int r = static_cast<int>(repeatLevels.size());
    if (index < a)
        return allLevels[static_cast<std::size_t>(index)];
    // This check must come before the modulo below, which would divide by zero with an empty
    // repeatLevels.
    if (r == 0) {
        platform::Log::Error("level " + std::to_string(number) + " has no content: allLevels has " +
                             std::to_string(a) + " levels and repeatLevels is empty");
        return LastContent(allLevels, repeatLevels);
    }
    // With A = 3 and R = 2, the main rule maps n = 4 to index 3 and repeat 0, then n = 5 to repeat
    // 1. The variant rule maps n = 3 to index 3 and repeat 3 mod 2 = 1, so its cycle need not
    // begin at the first entry.
    const int repeat = offsetByOne ? (index - a) % r : index % r;
    return repeatLevels[static_cast<std::size_t>(repeat)];
}

void LevelManager::Awake() {
    NonPersistentSingleton::Awake();
    Initialize();
}

// Content is chosen before the hook and LevelCreated run, so whatever they call can already read
// currentLevelType1Content.
void LevelManager::Initialize() {
    SetupLevelIndex();
    if (LevelCreator* creator = levelCreator.Get())
        creator->CreateLevel();
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->LevelCreated();
        flow->onLevelStarted.Add(this, &LevelManager::LevelStarted);
    }
}

int SavedLevelNumber(LevelType kind) {
    if (auto* save = Reusable::Save::SaveSystem::Instance()) {
        const auto index = static_cast<std::size_t>(kind);
        // A kind beyond the saved list falls through to 1; a negative one wraps to a huge index
        // and does the same.
        if (index < save->currentLevelsForEachGameType.size()) {
            return save->currentLevelsForEachGameType[index];
        }
    }
    return 1;
}

void LevelManager::SetupLevelIndex() {
    currentLevelType1Content =
        testMode ? levelType1ToTest
                 : ChooseLevelContent(SavedLevelNumber(levelType), true, allLevels, repeatLevels);
}

// DisableOnLevelStart reads this flag to hide objects enabled after the start event has passed.
void LevelManager::LevelStarted() {
    levelStarted = true;
}

}  // namespace Reusable::Managers
