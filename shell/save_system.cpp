// SaveSystem: reads the level counters on creation, raises and flushes them on a win.
#include "shell/save_system.h"

#include <string>

#include "persistence/player_pref_constants.h"
#include "persistence/preference_store.h"
#include "platform/core/log.h"
#include "shell/game_flow_actions.h"

namespace Reusable::Save {
namespace {

using Reusable::Managers::LevelType;

std::string GameTypeKey(LevelType type) {
    return std::string(PlayerPrefConstants::GAME_TYPE_KEY) + std::to_string(static_cast<int>(type));
}

}  // namespace

void SaveSystem::Awake() {
    NonPersistentSingleton::Awake();
    currentLevelsForEachGameType.clear();
    for (LevelType type : Reusable::Managers::kAllLevelTypes) {
        currentLevelsForEachGameType.push_back(PreferenceStore::GetIntInRange(
            GameTypeKey(type), 1, 1, PlayerPrefConstants::kMaxLevel));
    }
    currentLevel = PreferenceStore::GetIntInRange(PlayerPrefConstants::CURRENT_LEVEL_KEY, 1, 1,
                                                  PlayerPrefConstants::kMaxLevel);
}

void SaveSystem::OnEnable() {
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelCompleted.Add(this, &SaveSystem::LevelCompleted);
    }
}

void SaveSystem::OnDisable() {
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelCompleted.Remove(this, &SaveSystem::LevelCompleted);
    }
}

int SaveSystem::CurrentLevel() const {
    return levelCountIncreased ? currentLevel - 1 : currentLevel;
}

// The per-kind number is written from the value read at scene start, so a second win in the
// same scene stores the same number again while the overall number keeps rising.
void SaveSystem::LevelCompleted(LevelType levelType) {
    levelCountIncreased = true;
    currentLevel += 1;
    const auto kind = static_cast<std::size_t>(levelType);
    if (kind < currentLevelsForEachGameType.size()) {
        PreferenceStore::SetInt(GameTypeKey(levelType), currentLevelsForEachGameType[kind] + 1);
    }
    PreferenceStore::SetInt(PlayerPrefConstants::CURRENT_LEVEL_KEY, currentLevel);
    PreferenceStore::Save();
}

void SaveSystem::OnApplicationQuit() {
    if (!resetSaveFile)
        return;
    for (LevelType type : Reusable::Managers::kAllLevelTypes) {
        PreferenceStore::DeleteKey(GameTypeKey(type));
    }
    PreferenceStore::DeleteKey(PlayerPrefConstants::CURRENT_LEVEL_KEY);
    platform::Log::Message("Reset save file successful!");
}

}  // namespace Reusable::Save
