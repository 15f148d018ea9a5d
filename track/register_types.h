// Registers the track pieces (walls, barriers, booster pads) with the content registry.
// Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterTrackTypes(platform::TypeRegistry& registry);
