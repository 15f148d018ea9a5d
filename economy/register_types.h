// Registers the upgrade model, the money manager, the floating-number manager and the pop-up
// spawners with the content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterEconomyTypes(platform::TypeRegistry& registry);
