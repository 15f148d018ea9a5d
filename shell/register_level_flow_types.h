// Registers the level flow (hub, level managers, creators, loader) and its data assets with the
// content registry. Called once at start-up, before any content is loaded.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterLevelFlowTypes(platform::TypeRegistry& registry);
