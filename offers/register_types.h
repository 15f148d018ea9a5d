// Registers the offers folder's authored types with the content registry. Called once at
// start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterOffersTypes(platform::TypeRegistry& registry);
