// The level-building hooks: the level's objects come from the GameManager, so each only warns.
#include "shell/level_creator.h"

#include "platform/core/log.h"

namespace Reusable::Managers {

void LevelCreator::CreateLevel() {
    platform::Log::Warning("LevelCreator.CreateLevel: level building logic goes here");
}

void Level2Creator::CreateLevel() {
    platform::Log::Warning("Level2Creator.CreateLevel: level building logic goes here");
}

void Level3Creator::CreateLevel() {
    platform::Log::Warning("Level3Creator.CreateLevel: level building logic goes here");
}

}  // namespace Reusable::Managers
