// Registers the first-time hints' types (the hint list, its manager and the HUD bubble) with
// the content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterHintsTypes(platform::TypeRegistry& registry);
