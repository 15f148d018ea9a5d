// AnimationCurve: Hermite segments between keys with their tangents, clamping outside the
// keys, steps where two keys share a time, and keys kept in time order.
#include "platform/core/animation_curve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct CurveCase {
    const char* what;
    std::vector<Keyframe> keys;
    float t;
    float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, Evaluates) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveTest,
    ::testing::Values(
        CurveCase{"no keys", {}, 3, 0}, CurveCase{"one key", {{2, 7, 1, 1}}, -5, 7},
        CurveCase{"before the first key", {{1, 3, 0, 0}, {2, 9, 0, 0}}, 0, 3},
        CurveCase{"after the last key", {{1, 3, 0, 0}, {2, 9, 0, 0}}, 5, 9},
        CurveCase{"on a key", {{0, 0, 0, 0}, {1, 4, 0, 0}, {2, 1, 0, 0}}, 1, 4},
        // Flat tangents: h01(0.25) = -2/64 + 3/16.
        CurveCase{"flat tangents ease", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // Slope 1 at both ends of a unit segment is the straight line.
        CurveCase{"matching tangents are a line", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.3f, 0.3f},
        // Out tangent 2 over a segment of length 2: h10(0.5) * dt * m = 0.125 * 2 * 2.
        CurveCase{"out tangent scaled by the segment", {{0, 0, 0, 2}, {2, 0, 0, 0}}, 1, 0.5f},
        CurveCase{"in tangent of the later key", {{0, 0, 0, 0}, {1, 0, -4, 0}}, 0.5f, 0.5f},
        CurveCase{"step where keys share a time",
                  {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}},
                  1.5f,
                  5},
        CurveCase{"unsorted keys are sorted", {{2, 8, 0, 0}, {0, 0, 0, 0}}, 1, 4}));

TEST(AnimationCurveShapes, LinearConstantAndEaseInOut) {
    const AnimationCurve line = AnimationCurve::Linear(0, 10, 4, 30);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 15);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 25);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 6).Evaluate(0.7f), 6);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurveShapes, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    curve.AddKey({2, 2, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 7, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[0].time, 0);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1);
    EXPECT_FLOAT_EQ(curve.keys()[2].time, 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 7);
}

}  // namespace
}  // namespace platform
