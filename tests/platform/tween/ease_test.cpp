// The easing curves: every curve starts at 0 and ends at 1 exactly, and has the textbook value
// at the midpoint and at the quarter point (the quarter tells the in-out forms apart).
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace platform {
namespace {

// Runs EvaluateEase, EaseName and ParseEase over a table with one row per curve, holding its value
// at half and quarter time. Each row becomes an EaseCurve parameter and goes through the three
// TEST_P bodies. The plain tests then check that the table covers the whole enum and that unknown
// names are refused. A new curve therefore needs a row here before the suite passes.
struct EaseCase {
    Ease ease;
    float atHalf;
    float atQuarter;
};

// Reference values of the standard Penner curves (back overshoot 1.70158, elastic period 0.3,
// bounce 7.5625 / 2.75), computed independently of the engine.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.25f},
    {Ease::InSine, 0.292893f, 0.076120f},
    {Ease::OutSine, 0.707107f, 0.382683f},
    {Ease::InOutSine, 0.5f, 0.146447f},
    {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.75f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.125f},
    {Ease::InCubic, 0.125f, 0.015625f},
    {Ease::OutCubic, 0.875f, 0.578125f},
    {Ease::InOutCubic, 0.5f, 0.0625f},
    {Ease::InQuart, 0.0625f, 0.003906f},
    {Ease::OutQuart, 0.9375f, 0.683594f},
    {Ease::InOutQuart, 0.5f, 0.03125f},
    {Ease::InQuint, 0.03125f, 0.000977f},
    {Ease::OutQuint, 0.96875f, 0.762695f},
    {Ease::InOutQuint, 0.5f, 0.015625f},
    {Ease::InExpo, 0.03125f, 0.005524f},
    {Ease::OutExpo, 0.96875f, 0.823223f},
    {Ease::InOutExpo, 0.5f, 0.015625f},
    {Ease::InCirc, 0.133975f, 0.031754f},
    {Ease::OutCirc, 0.866025f, 0.661438f},
    {Ease::InOutCirc, 0.5f, 0.066987f},
    {Ease::InBack, -0.087698f, -0.064137f},
    {Ease::OutBack, 1.087697f, 0.817410f},
    {Ease::InOutBack, 0.5f, -0.099682f},
    {Ease::InElastic, -0.015625f, -0.005524f},
    {Ease::OutElastic, 1.015625f, 0.911612f},
    {Ease::InOutElastic, 0.5f, 0.011969f},
    {Ease::InBounce, 0.234375f, 0.027344f},
    {Ease::OutBounce, 0.765625f, 0.472656f},
    {Ease::InOutBounce, 0.5f, 0.117188f},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, EndsExactlyAndPassesReferencePoints) {
    const EaseCase& c = GetParam();
    // Exact equality on purpose: the bare exponential 2^(10(t - 1)) gives about 0.000977 at 0, so
    // a curve has to land on its ends, not just near them.
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    // The in-out curves all give 0.5 here; only the quarter point separates them, as with 0.125
    // for InOutQuad and 0.0625 for InOutCubic.
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
}

TEST_P(EaseCurve, ClampsTimeOutsideTheUnitRange) {
    const EaseCase& c = GetParam();
    // Unclamped, t * t would give 0.25 at -0.5 and 4 at 2.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
}

TEST_P(EaseCurve, NameRoundTrips) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(GetParam().ease), parsed));
    EXPECT_EQ(parsed, GetParam().ease);
}

// The curve's name becomes the test's name. GoogleTest requires these to be unique, so a curve
// can't be listed twice.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(EaseName(test.param.ease)); });

TEST(EaseTest, EveryCurveAppearsInTheReferenceTable) {
    // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const bool listed =
            std::any_of(std::begin(kCases), std::end(kCases),
                        [i](const EaseCase& c) { return static_cast<int>(c.ease) == i; });
        EXPECT_TRUE(listed) << EaseName(static_cast<Ease>(i));
    }
}

TEST(EaseTest, UnknownNameIsRejectedAndLeavesTheOutputAlone) {
    // Starts at a value other than Linear, so that a reset to Linear on failure would show.
    Ease out = Ease::OutBounce;
    EXPECT_FALSE(ParseEase("outquad", out));
    EXPECT_FALSE(ParseEase("", out));
    EXPECT_EQ(out, Ease::OutBounce);
}

}  // namespace
}  // namespace platform
