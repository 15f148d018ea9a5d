// Registers the upgrade items, the upgrade model and the money manager with the content
// registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterEconomyModelTypes(platform::TypeRegistry& registry);
