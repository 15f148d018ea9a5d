// Registers the level flow, the level counters, the settings holders and the haptics façade with
// the content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterShellTypes(platform::TypeRegistry& registry);
