// Math helpers that tests of their callers cannot pin down closely: the combined sine and
// cosine against the standard library over a wide sweep and at the quarter-turn boundaries.
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

void ExpectSinCosNear(float x) {
    float s = 0, c = 0;
    math::SinCos(x, s, c);
    EXPECT_NEAR(s, std::sin(static_cast<double>(x)), 2e-7) << "sin of " << x;
    EXPECT_NEAR(c, std::cos(static_cast<double>(x)), 2e-7) << "cos of " << x;
}

TEST(MathTest, SinCosMatchesTheStandardFunctionsOverAWideSweep) {
    for (int i = -200000; i <= 200000; ++i) ExpectSinCosNear(static_cast<float>(i) * 0.05f);
}

TEST(MathTest, SinCosIsExactAtZeroAndRightAroundTheQuarterTurns) {
    float s = 1, c = 0;
    math::SinCos(0, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
    for (int k = -8; k <= 8; ++k) {
        const float boundary =
            (static_cast<float>(k) + 0.5f) * math::kPi / 2;  // reduction flips here
        ExpectSinCosNear(std::nextafter(boundary, -1e9f));
        ExpectSinCosNear(boundary);
        ExpectSinCosNear(std::nextafter(boundary, 1e9f));
        ExpectSinCosNear(static_cast<float>(k) * math::kPi / 2);
    }
}

}  // namespace
}  // namespace platform
