// The game's one random source, seeded from the engine configuration (--seed), so headless runs
// repeat exactly. Whole numbers in [min, max), floats in [min, max], unit vectors, GUID text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/math.h"

namespace platform {

class Random {
public:
    // Whole number in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vec3 onUnitSphere();
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    // A version-4 GUID in its 36-character text form.
    static std::string NewGuidText();
    static void InitState(std::uint64_t seed);
};

}  // namespace platform
