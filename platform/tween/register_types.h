// The tween layer's authored types: path kinds and eases that content picks by name. Called once at
// start-up, before any content loads, by platform::RegisterPlatformTypes.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace platform
