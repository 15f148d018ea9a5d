// Registers the run core's components, its data asset and its enums with the content registry.
// Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterCoreTypes(platform::TypeRegistry& registry);
