// Registers the stat system's components, records and progression table with the content registry.
// Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterStatsTypes(platform::TypeRegistry& registry);
