// Registers the track pieces that act on the runner's motion (walls, barriers, booster pads)
// with the content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterTrackObstacleTypes(platform::TypeRegistry& registry);
