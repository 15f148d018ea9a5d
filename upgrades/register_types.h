// Registers the upgrade model (the upgrade items and the manager that prices them) with the
// content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterUpgradesTypes(platform::TypeRegistry& registry);
