// The rendering model's authored types: meshes, materials, cameras, renderers, particles and
// labels. Called once at start-up, before any content loads, by platform::RegisterPlatformTypes.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
