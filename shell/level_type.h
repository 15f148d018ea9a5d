// Level kinds and the content record of one level. Read by the level managers when a level
// scene is created and by the save system when a win is counted; plain data.
#pragma once

#include <array>
#include <cstdint>

namespace Reusable::Managers {

// The numeric value names the saved per-kind level number ("GAME_TYPE_" + value).
enum class LevelType : std::int32_t { LevelType_1 = 0, LevelType_2 = 1, LevelType_3 = 2 };

inline constexpr std::array<LevelType, 3> kAllLevelTypes = {
    LevelType::LevelType_1, LevelType::LevelType_2, LevelType::LevelType_3};

}  // namespace Reusable::Managers

namespace GameData {

// Data asset: the content of one level.
struct LevelType1 {
    // Index into the GameManager's list of level templates.
    std::int32_t levelIndex = 0;
};

}  // namespace GameData
