// Tests for the hint bubble's place: above its point, inside the screen's edges, below the HUD
// row and off a panel to keep clear, with the tail under the point or hidden when the bubble
// could not stay above it.
#include "hints/hint_placement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    platform::Vec2 point;
    platform::Vec2 wantCentre;
    float wantTailX;
    bool wantTail;
};

// A 1080 x 1920 screen, a 760 x 170 panel: x from 404 to 676 keeps it 24 from the sides; the
// HUD keeps the top 250, so the centre is at most 1920 - 250 - 85 = 1585.
constexpr platform::Vec2 kArea{1080, 1920};

class HintPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HintPlacementTest, PutsThePanelAboveItsPointWithinTheFreeScreen) {
    const PlacementCase& c = GetParam();
    const HintPlacement placed = PlaceHint(c.point, kArea, HintLayout{});
    EXPECT_FLOAT_EQ(placed.panelCentre.x, c.wantCentre.x);
    EXPECT_FLOAT_EQ(placed.panelCentre.y, c.wantCentre.y);
    EXPECT_FLOAT_EQ(placed.tailX, c.wantTailX);
    EXPECT_EQ(placed.tailShown, c.wantTail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintPlacementTest,
    ::testing::Values(
        // Mid-screen: centred over the point, its lower edge 40 above it.
        PlacementCase{"Centred", {540, 900}, {540, 1025}, 540, true},
        // Near the left edge: the panel stops 24 from it, the tail still under the point.
        PlacementCase{"LeftEdge", {300, 900}, {404, 1025}, 300, true},
        // At the very edge the tail stops inside the rounded corner.
        PlacementCase{"FarRight", {1075, 900}, {676, 1025}, 996, true},
        // High up: held below the HUD row, still above the point.
        PlacementCase{"UnderTheHud", {540, 1480}, {540, 1585}, 540, true},
        // Higher than the free screen allows: held below the HUD, over the point, no tail.
        PlacementCase{"PointInTheHudRow", {540, 1800}, {540, 1585}, 540, false},
        // Near the bottom: above the point as always.
        PlacementCase{"Bottom", {540, 0}, {540, 125}, 540, true}),
    [](const ::testing::TestParamInfo<PlacementCase>& test) { return test.param.name; });

// The steering hint's panel across the screen from y 1100 to 1250.
TEST(HintPlacement, KeepsOffAPanelToKeepClearAboveItWhereTheHudLeavesRoom) {
    HintLayout layout;
    layout.keepClear = platform::Rect{60, 1100, 960, 150};
    const HintPlacement over = PlaceHint({540, 1000}, kArea, layout);
    EXPECT_FLOAT_EQ(over.panelCentre.y, 1250 + 85) << "just above the panel";
    EXPECT_TRUE(over.tailShown);

    layout.keepClear = platform::Rect{60, 1400, 960, 150};  // too high to go above
    const HintPlacement under = PlaceHint({540, 1300}, kArea, layout);
    EXPECT_FLOAT_EQ(under.panelCentre.y, 1400 - 85) << "just below the panel";
    EXPECT_FALSE(under.tailShown) << "below its point, the tail would point away";

    const HintPlacement clear = PlaceHint({540, 600}, kArea, layout);
    EXPECT_FLOAT_EQ(clear.panelCentre.y, 725) << "a panel it does not meet changes nothing";
}

TEST(HintPlacement, AScreenTooSmallForThePanelCentresItInWhatIsLeft) {
    const HintPlacement placed = PlaceHint({10, 10}, {400, 300}, HintLayout{});
    EXPECT_FLOAT_EQ(placed.panelCentre.x, 200);
    EXPECT_FLOAT_EQ(placed.panelCentre.y, (24 + 85 + 300 - 250 - 85) * 0.5f);
}

}  // namespace
