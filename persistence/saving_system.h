// The save file of the save participants: read-merge-write of one map from entity identifier
// to entity state plus "lastSceneBuildIndex". Written on focus loss and quit, when a level ends
// and after each upgrade purchase; read by the GameManager's creation step. Leans on
// save_file_format.h for the bytes and platform/services/files.h.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace Dev::Scripts::Saving {

class SavingSystem : public platform::Component {
public:
    // The name of the game's one save.
    static constexpr std::string_view currentSaveKey = "currentSaveName";

    // Captures every active entity of the loaded scenes into "currentSaveName"; entries of
    // entities not present stay as they were read.
    void Save();
    // Restores every active entity that has an entry in "currentSaveName".
    void Load();
    // Loads the scene recorded in the save, waits for it, then restores its entities. The
    // routine belongs to this component, so it only finishes when this object survives loads.
    platform::Routine LoadLastScene(std::string saveFile);
    // Deletes the save and its backup (the backup first: a crash between the two must not leave
    // a backup that the next read would take for the last save).
    void Delete(std::string_view saveFile);
    bool SaveFileExists(std::string_view saveFile) const;
    // Names (without folder and ".sav") of the saves in the data folder; the extension match
    // is exact, so ".SAV" is not a save.
    std::vector<std::string> ListSaves() const;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // Full path of a save: data folder + "/" + name + ".sav"; empty without a data folder
    // (then nothing is read or written).
    static std::string GetPathFromSaveFile(std::string_view saveFile);

private:
    // A damaged file is reported once here and set aside, so the read of the next save finds
    // the recovered file and says nothing.
    nlohmann::json LoadFile(std::string_view saveFile) const;
    void SaveFile(std::string_view saveFile, const nlohmann::json& state) const;
    void CaptureState(nlohmann::json& state) const;
    void RestoreState(const nlohmann::json& state) const;
};

}  // namespace Dev::Scripts::Saving
