// Registers the audio folder's authored types (sound effects, music patterns, their enums and
// note values) with the content registry. Called once at start-up, before content loads.
#pragma once

namespace platform {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace platform
