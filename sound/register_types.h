// Registers the sound folder's authored types with the content registry. Called once at
// start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterSoundTypes(platform::TypeRegistry& registry);
