// Math helpers that tests of their callers cannot pin down closely: the combined sine and
// cosine against the standard library over a wide sweep and at the quarter-turn boundaries, and
// Euler angles bit for bit the product of their three axis turns (replays depend on it).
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

TEST(MathTest, EulerIsExactlyTheProductOfItsAxisTurnsWithOrWithoutZeroAngles) {
    const Vec3 cases[] = {{0, 0, 0},    {0, 0, 37.5f},    {0, -90, 0},      {12, 0, 0},
                          {0, 45, 180}, {-30, 0, 270.5f}, {10, 20, 30},     {359.9f, -0.001f, 5},
                          {0, 0, -720}, {1e-6f, 0, 0},    {-45, 1234.5f, 0}};
    for (const Vec3& d : cases) {
        const Quat expected = math::AngleAxis(d.y, math::kUp) * math::AngleAxis(d.x, math::kRight) *
                              math::AngleAxis(d.z, math::kForward);
        const Quat got = math::Euler(d);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], expected[i])
                << "component " << i << " of " << d.x << ", " << d.y << ", " << d.z;
    }
}

TEST(MathTest, ClampKeepsItsOrderOfTestsSoANanGivesTheUpperBound) {
    EXPECT_EQ(math::Clamp(5, 0, 1), 1.0f);
    EXPECT_EQ(math::Clamp(-5, 0, 1), 0.0f);
    EXPECT_EQ(math::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(math::Clamp(std::nanf(""), 0, 1), 1.0f);
}

}  // namespace
}  // namespace platform
