// The linear remap: both ends of the source range land on both ends of the target range, values
// between and beyond follow the same slope, reversed ranges flip it, and an empty source range
// gives the target's start instead of a division by zero.
#include "track/map_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct RemapCase {
    float value, fromMin, fromMax, toMin, toMax;
    float expected;
};

TEST(MapValueTest, RemapsLinearlyFromOneRangeOntoAnother) {
    const std::vector<RemapCase> cases = {
        {0, 0, 10, 100, 200, 100},   // source start on target start
        {10, 0, 10, 100, 200, 200},  // source end on target end
        {2.5f, 0, 10, 100, 200, 125},
        {15, 0, 10, 100, 200, 250},  // beyond the range, on the same slope
        {-5, 0, 10, 0, 1, -0.5f},
        {3, 2, 4, -1, 1, 0},
        {1, 0, 4, 8, 0, 6},      // a falling target range
        {7, 10, 0, 0, 100, 30},  // a reversed source range
    };
    for (const RemapCase& c : cases) {
        EXPECT_FLOAT_EQ(MapValue::Calculation(c.value, c.fromMin, c.fromMax, c.toMin, c.toMax),
                        c.expected)
            << c.value << " from " << c.fromMin << ".." << c.fromMax << " to " << c.toMin << ".."
            << c.toMax;
    }
}

TEST(MapValueTest, AnEmptySourceRangeGivesTheTargetStart) {
    const float mapped = MapValue::Calculation(5, 3, 3, 40, 90);
    EXPECT_TRUE(std::isfinite(mapped));
    EXPECT_FLOAT_EQ(mapped, 40);
}

}  // namespace
