// The six aircraft models, one per damage band, and the marker of "no type applied yet".
// Plain enumeration read by the model changer whenever a damage is set; registered for content.
#pragma once

#include <cstdint>

enum class AirCraftTypes : std::int32_t {
    Type1 = 0,
    Type2 = 1,
    Type3 = 2,
    Type4 = 3,
    Type5 = 4,
    Type6 = 5,
    Default = 6,
};
