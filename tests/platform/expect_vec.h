// Test helper of the engine tests: a vector is near another, axis by axis.
#pragma once

#include <gtest/gtest.h>

#include "platform/math.h"

namespace platform::test {

inline void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform::test
