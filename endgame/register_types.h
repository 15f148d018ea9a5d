// Registers the end road's pieces (builder, segments, targets, end gun, money stacks, the
// segment board) with the content registry. Called once at start-up, before content loads.
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterEndgameTypes(platform::TypeRegistry& registry);
