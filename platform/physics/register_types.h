// The physics layer's authored types: colliders and rigid bodies, 3D and 2D. Called once at
// start-up, before any content loads, by platform::RegisterPlatformTypes.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
