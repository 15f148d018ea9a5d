// SavingSystem: read-merge-write of the save file at focus loss, quit, level end and purchase;
// restore on load.
#include "persistence/saving_system.h"

#include <nlohmann/json.hpp>

#include "persistence/save_file_format.h"
#include "persistence/saveable_entity.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/files.h"

namespace Dev::Scripts::Saving {
namespace {

// Keeps one JSON map per save file and moves entity states between that map and the live scenes.
// Saving reads the old map, overwrites the entries of the entities found now and writes the
// result; loading reads the map and hands each entity its own entry. Without a data folder the
// path is empty, so reads give an empty map and writes do nothing.
constexpr std::string_view kSaveExtension = ".sav";
constexpr std::string_view kSceneIndexKey = "lastSceneBuildIndex";

// Active entities of the loaded scenes: the level scene, then the survivors of scene loads.
std::vector<SaveableEntity*> ActiveEntities() {
    platform::Engine& engine = platform::Engine::Current();
    std::vector<SaveableEntity*> entities =
        engine.ActiveScene().FindObjectsOfType<SaveableEntity>();
    // Survivors come last, so if one shares an identifier with a level entity, its captured state
    // is the one that stays in the map.
    for (SaveableEntity* e : engine.PersistentScene().FindObjectsOfType<SaveableEntity>()) {
        entities.push_back(e);
    }
    return entities;
}

}  // namespace

std::string SavingSystem::GetPathFromSaveFile(std::string_view saveFile) {
    const std::string& folder = platform::Engine::Current().config().dataDir;
    if (folder.empty())
        return {};
    return folder + "/" + std::string(saveFile) + std::string(kSaveExtension);
}

nlohmann::json SavingSystem::LoadFile(std::string_view saveFile) const {
    const std::string path = GetPathFromSaveFile(saveFile);
    // An empty map lets Save and Load run their normal course without a folder; SaveFile makes the
    // same test before writing.
    if (path.empty())
        return nlohmann::json::object();
    return SaveFileFormat::Read(path);
}

void SavingSystem::SaveFile(std::string_view saveFile, const nlohmann::json& state) const {
    const std::string path = GetPathFromSaveFile(saveFile);
    if (path.empty())
        return;
    platform::Log::Message("Saving to " + path);
    SaveFileFormat::Write(path, state);
}

void SavingSystem::CaptureState(nlohmann::json& state) const {
    for (SaveableEntity* entity : ActiveEntities()) {
        // The assignment replaces the entity's whole entry, so a participant that is gone from the
        // entity also loses its old part.
        state[entity->GetUniqueIdentifier()] = entity->CaptureState();
    }
    // The index shares the map with the entity entries, so no entity may use this key as its
    // identifier.
    state[std::string(kSceneIndexKey)] = platform::Engine::Current().ActiveScene().buildIndex();
}

void SavingSystem::RestoreState(const nlohmann::json& state) const {
    for (SaveableEntity* entity : ActiveEntities()) {
        auto it = state.find(entity->GetUniqueIdentifier());
        if (it != state.end())
            entity->RestoreState(*it);
    }
}

void SavingSystem::Save() {
    // Reading first is what keeps entries of entities from other scenes; starting from an empty
    // map would drop them at each save.
    nlohmann::json state = LoadFile(currentSaveKey);
    CaptureState(state);
    SaveFile(currentSaveKey, state);
}

void SavingSystem::Load() {
    RestoreState(LoadFile(currentSaveKey));
}

platform::Routine SavingSystem::LoadLastScene(std::string saveFile) {
    // Held in the routine across the wait, so the file is read once and the restore uses the same
    // map that chose the scene.
    const nlohmann::json state = LoadFile(saveFile);
    // The active scene is the fallback: a save without a recorded index reloads the current scene.
    int buildIndex = platform::Engine::Current().ActiveScene().buildIndex();
    if (auto it = state.find(std::string(kSceneIndexKey)); it != state.end()) {
        buildIndex = it->get<int>();
    }
    platform::AsyncOperation* load = platform::SceneManager::LoadSceneAsync(buildIndex);
    if (load != nullptr) {
        co_await platform::WaitUntil([load] { return load->isDone; });
    }
    // Entities are looked up only now, after the wait, so the ones in the newly loaded scene are
    // found.
    RestoreState(state);
}

void SavingSystem::Delete(std::string_view saveFile) {
    const std::string path = GetPathFromSaveFile(saveFile);
    if (path.empty())
        return;
    platform::Files::Delete(path + ".bak");
    platform::Files::Delete(path);
}

bool SavingSystem::SaveFileExists(std::string_view saveFile) const {
    const std::string path = GetPathFromSaveFile(saveFile);
    return !path.empty() && platform::Files::Exists(path);
}

std::vector<std::string> SavingSystem::ListSaves() const {
    std::vector<std::string> names;
    const std::string& folder = platform::Engine::Current().config().dataDir;
    if (folder.empty())
        return names;
    for (const std::string& entry : platform::Files::ListDirectory(folder)) {
        // The strict size test skips a file named just ".sav", which would give an empty name.
        // "a.sav" is listed as "a", while "a.sav.bak" fails the ending test.
        if (entry.size() > kSaveExtension.size() && entry.ends_with(kSaveExtension)) {
            names.push_back(entry.substr(0, entry.size() - kSaveExtension.size()));
        }
    }
    return names;
}

void SavingSystem::OnApplicationFocus(bool hasFocus) {
    // Gaining focus also calls this method, but only losing it saves.
    if (!hasFocus)
        Save();
}

void SavingSystem::OnApplicationQuit() {
    Save();
}

}  // namespace Dev::Scripts::Saving
