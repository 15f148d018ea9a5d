// The animator's authored types: clips, controllers and the Animator component. Called once at
// start-up, before any content loads, by platform::RegisterPlatformTypes.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace platform
