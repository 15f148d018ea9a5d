// The one list of authored types the game registers before any content loads: the engine
// layer's, then each game folder's. Called at start-up by the game run and by `validate`.
#pragma once

namespace platform {
class TypeRegistry;
}

namespace wingrun {

void RegisterAllTypes(platform::TypeRegistry& registry);

}  // namespace wingrun
