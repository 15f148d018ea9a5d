// The enumeration of persistent stats. The game has one: the evolve level.
#pragma once

#include <cstdint>
#include <string_view>

namespace Dev::Scripts::StatSystem {

enum class Stat : std::int32_t { Evolve = 0 };

// The member's name, for diagnostics ("Evolve"); "Stat(<value>)" for a value without one.
std::string_view StatName(Stat stat);

}  // namespace Dev::Scripts::StatSystem
