// Chooses the game scene for the overall level number and loads it. On creation (Awake) of the
// entry scene's loader, and from the next-level button; leans on the save system's counter,
// the list assets and the engine's scene loading.
#pragma once

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/field_types.h"
#include "shell/level_lists.h"

namespace Reusable::Managers {

class LevelLoader : public NonPersistentSingleton<LevelLoader> {
public:
    // After the save system, whose overall level number it reads on creation.
    static constexpr int kExecutionOrder = ExecutionOrder::kLevelLoader;

    bool preventLoadOnAwake = false;
    platform::AssetRef<GameData::StringList> sceneNames;
    platform::AssetRef<GameData::BooleanList> sceneActiveStatus;
    // Authoring aid: PrintSceneStatus lists every scene with its rotation flag.
    bool printSceneStatus = false;

    void Awake() override;
    // Loads (at the end of the frame) the scene for the current overall level number. With no
    // scene in the rotation, or a rotation longer than the name list, it reports one line and
    // loads nothing.
    void LoadSaveFile();
    // Logs "<name>: Active" or "<name>: Inactive" per scene, or what is missing.
    void PrintSceneStatus() const;

private:
    int GetActiveSceneCount() const;
};

}  // namespace Reusable::Managers
