// Every engine folder's authored types, registered for content files under their plain names
// ("BoxCollider", "Camera"). The object pose (position, rotation, scale) is authored on the
// object itself and needs no registration. Called once at start-up, before any content loads,
// by the game and by the content tests.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace platform
