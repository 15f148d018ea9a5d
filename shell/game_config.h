// The scene-wide configuration records held by GameConfigBehaviour. Authored data assets, read
// once by whoever needs them; no rule of the run depends on their values today.
#pragma once

#include "platform/core/field_types.h"

namespace GameData {

struct GameConfig {
    float playerMovementSpeed = 0;
    float indicatorMoveLeftSpeed = 0;
    float indicatorPushPerTap = 0;
    float indicatorPushMoveDuration = 0;
    float redOnStayFailTime = 0;
};

struct RunnerTouchConfig {
    float sensitivity = 1;  // authored in 0.5 to 5
    float horizontalClampValue = 0;
};

struct SwipeConfig {
    float dragDistanceThreshold = 0;
};

struct TemplateHolder {
    platform::Prefab winParticle;
};

}  // namespace GameData
