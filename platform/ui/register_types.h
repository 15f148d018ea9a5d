// The interface layer's authored types: canvases, rect transforms, graphics and selectables. Called
// once at start-up, before any content loads, by platform::RegisterPlatformTypes.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace platform
