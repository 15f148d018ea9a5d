// Key names of the saved level counters and the highest level number a store may hold. Read by
// the save system when a level scene is created and when a win is counted; plain constants, no
// dependencies.
#pragma once

#include <string_view>

namespace Reusable::Save {

struct PlayerPrefConstants {
    // The overall level number, 1-based.
    static constexpr std::string_view CURRENT_LEVEL_KEY = "CURRENT_LEVEL";
    // Prefix of the per-kind level numbers: "GAME_TYPE_" followed by the kind's value in
    // decimal ("GAME_TYPE_0" for LevelType_1).
    static constexpr std::string_view GAME_TYPE_KEY = "GAME_TYPE_";
    // Kept with the others; nothing reads it.
    static constexpr std::string_view GAME_ACTIVE_STATUS_KEY = "GAME_ACTIVE_STATUS_";
    // No player reaches this level; a stored counter or upgrade level above it was tampered
    // with, and keeping below it leaves every level number + 1 far from overflowing.
    static constexpr int kMaxLevel = 1000000;
};

}  // namespace Reusable::Save
