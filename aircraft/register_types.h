// Registers the aircraft squad's components, enums and data assets with the content registry.
// Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterAircraftTypes(platform::TypeRegistry& registry);
