// LevelLoader: picks the game scene for the overall level number among the active scenes.
#include "shell/level_loader.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "shell/save_system.h"

namespace Reusable::Managers {

void LevelLoader::Awake() {
    NonPersistentSingleton::Awake();
    if (!preventLoadOnAwake)
        LoadSaveFile();
}

int LevelLoader::GetActiveSceneCount() const {
    if (!sceneActiveStatus)
        return 0;
    return static_cast<int>(
        std::count(sceneActiveStatus->items.begin(), sceneActiveStatus->items.end(), true));
}

// Inputs: L (overall level number), the active flags. k = L mod c picks the k-th active scene:
// s counts the active flags among the first k entries, and the name at s is loaded.
void LevelLoader::LoadSaveFile() {
    auto* save = Reusable::Save::SaveSystem::Instance();
    const int level = save != nullptr ? save->currentLevel : 1;
    const int count = GetActiveSceneCount();
    if (count == 0) {
        platform::Log::Error(
            "LevelLoader: no scene is active in sceneActiveStatus; nothing loaded");
        return;
    }
    const int k = ((level % count) + count) % count;
    const auto& flags = sceneActiveStatus->items;
    const auto firstK = flags.begin() + std::min<std::ptrdiff_t>(k, std::ssize(flags));
    const auto s = static_cast<std::size_t>(std::count(flags.begin(), firstK, true));
    if (!sceneNames || s >= sceneNames->items.size()) {
        platform::Log::Error("LevelLoader: sceneNames has no entry " + std::to_string(s) +
                             " for level " + std::to_string(level) + "; nothing loaded");
        return;
    }
    platform::SceneManager::LoadScene(sceneNames->items[s]);
}

void LevelLoader::PrintSceneStatus() const {
    if (!sceneNames) {
        platform::Log::Message(
            "Please create and assign a String List Asset to Scene Names variable!");
        return;
    }
    if (sceneNames->items.empty()) {
        platform::Log::Message("Scene name list is empty! Open asset and write scene names!");
        return;
    }
    for (std::size_t i = 0; i < sceneNames->items.size(); ++i) {
        const bool active =
            sceneActiveStatus && i < sceneActiveStatus->items.size() && sceneActiveStatus->items[i];
        platform::Log::Message(sceneNames->items[i] + (active ? ": Active" : ": Inactive"));
    }
}

}  // namespace Reusable::Managers
