// Registers the saving system and its save participants with the content registry.
// Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterPersistenceTypes(platform::TypeRegistry& registry);
