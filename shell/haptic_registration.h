// Registers the haptics façade, its back-end choice and the feedback wrapper with the content
// registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterHapticTypes(platform::TypeRegistry& registry);
