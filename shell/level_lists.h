// List data assets (one field, `items`): scene names and their rotation flags for the level
// loader, colours for the material changers, scene objects. Plain authored records.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace GameData {

struct BooleanList {
    std::vector<bool> items;
};

struct ColorList {
    std::vector<platform::Color> items;
};

struct SceneObjectList {
    std::vector<platform::Ref<platform::GameObject>> items;
};

struct StringList {
    std::vector<std::string> items;
};

}  // namespace GameData
