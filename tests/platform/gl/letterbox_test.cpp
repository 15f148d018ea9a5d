// Tests for the letterbox and the adaptive view: where the view sits in windows of every shape,
// which virtual screen the game sees through it, and how window points (normal and high-DPI)
// map onto the virtual screen, bars included.
#include "platform/gl/letterbox.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the fitting and mapping functions against hand-worked pixel values. Fixed-shape fits run
// as one named test per table row, adaptive fits as a loop over a local table. The mapping tests
// feed a fitted view into WindowToVirtual, so a wrong fit can fail them too. Comparisons are
// exact, so rounding is part of what is pinned down.
constexpr Vec2 kPortrait{540, 960};

// One window size in drawable pixels and the view expected for it; the name becomes both the
// test's suffix and its failure message.
struct FitCase {
    const char* name;
    int width, height;
    PixelRect expected;
};

class FitLetterboxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLetterboxTest, PlacesTheViewCentredAtTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitLetterbox(c.width, c.height, kPortrait), c.expected) << c.name;
}

// Sizes round to the nearest pixel and offsets round down: at 1920x1080 the width is 540 * 1080 /
// 960 = 607.5, so 608, and x is (1920 - 608) / 2 = 656. At width 1001 the offset 230.5 becomes
// 230.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FitLetterboxTest,
    ::testing::Values(FitCase{"exact", 540, 960, {0, 0, 540, 960}},
                      FitCase{"high dpi", 1080, 1920, {0, 0, 1080, 1920}},
                      FitCase{"wide: bars left and right", 1280, 960, {370, 0, 540, 960}},
                      FitCase{"tall: bars top and bottom", 540, 1200, {0, 120, 540, 960}},
                      FitCase{"odd width rounds inside", 1001, 960, {230, 0, 540, 960}},
                      FitCase{"landscape fullscreen", 1920, 1080, {656, 0, 608, 1080}},
                      FitCase{"minimised", 0, 0, {0, 0, 0, 0}}),
    [](const auto& test) {
        // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
        // after the replacement.
        std::string n = test.param.name;
        for (char& ch : n) {
            // The cast matters because std::isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return n;
    });

// One virtual side stays at its base size while the other grows: 390x844 gives 540 * 844 / 390 =
// 1168.6, so 1169. A minimised window still reports the base size, not zero.
TEST(FitAdaptiveViewTest, TheViewTakesTheDrawablesShapeWithinTheLimitsAndStopsBeyond) {
    const struct {
        const char* name;
        int width, height;
        PixelRect view;
        Vec2 virtualSize;
    } cases[] = {
        {"the base shape", 540, 960, {0, 0, 540, 960}, {540, 960}},
        {"high dpi, base shape", 1080, 1920, {0, 0, 1080, 1920}, {540, 960}},
        {"19.5:9 phone: taller", 390, 844, {0, 0, 390, 844}, {540, 1169}},
        {"20:9 phone: taller", 360, 800, {0, 0, 360, 800}, {540, 1200}},
        {"3:4 tablet: wider", 768, 1024, {0, 0, 768, 1024}, {720, 960}},
        {"16:9 desktop: wider", 1280, 720, {0, 0, 1280, 720}, {1707, 960}},
        {"landscape phone: pillarboxed at 16:9", 844, 390, {75, 0, 693, 390}, {1707, 960}},
        {"taller than 9:21: letterboxed", 400, 1000, {0, 33, 400, 933}, {540, 1260}},
        {"minimised", 0, 0, {0, 0, 0, 0}, {540, 960}},
    };
    for (const auto& c : cases) {
        const AdaptiveView v = FitAdaptiveView(c.width, c.height, kPortrait);
        EXPECT_EQ(v.view, c.view) << c.name;
        EXPECT_EQ(v.virtualSize, c.virtualSize) << c.name;
    }
}

TEST(WindowToVirtualTest, MapsCornersAndCentreWithTheOriginBottomLeft) {
    const PixelRect view = FitLetterbox(540, 960, kPortrait);
    const auto map = [&](Vec2 p) { return WindowToVirtual(p, 1.0f, 960, view, kPortrait); };
    EXPECT_EQ(map({0, 0}), Vec2(0, 960));  // window top-left is the screen's top-left
    EXPECT_EQ(map({540, 960}), Vec2(540, 0));
    EXPECT_EQ(map({270, 480}), Vec2(270, 480));
    EXPECT_EQ(map({135, 240}), Vec2(135, 720));
}

// Here (135, 240) becomes pixel (270, 480), which is 1440 up from the bottom, and halving gives
// (135, 720).
TEST(WindowToVirtualTest, HighDpiPointsScaleToDrawablePixelsFirst) {
    // A 540x960-point window drawn at 1080x1920 pixels: points still land on the same spots.
    const PixelRect view = FitLetterbox(1080, 1920, kPortrait);
    EXPECT_EQ(WindowToVirtual({135, 240}, 2.0f, 1920, view, kPortrait), Vec2(135, 720));
}

TEST(WindowToVirtualTest, WideWindowMapsThroughTheViewAndClampsOverTheBars) {
    const PixelRect view = FitLetterbox(1280, 960, kPortrait);  // view from x = 370 to 910
    const auto map = [&](Vec2 p) { return WindowToVirtual(p, 1.0f, 960, view, kPortrait); };
    // x = 370 is the view's left edge, so it maps to 0.
    EXPECT_EQ(map({370, 960}), Vec2(0, 0));
    EXPECT_EQ(map({640, 480}), Vec2(270, 480));
    EXPECT_EQ(map({100, 480}), Vec2(0, 480));     // left bar
    EXPECT_EQ(map({1200, 480}), Vec2(540, 480));  // right bar
    EXPECT_EQ(map({640, -50}), Vec2(270, 960));   // above the window
}

// A zero-sized view leaves nothing to divide by, so the result must be the origin, not NaN or
// infinity.
TEST(WindowToVirtualTest, AnEmptyViewMapsEverythingToTheOrigin) {
    EXPECT_EQ(WindowToVirtual({10, 10}, 1.0f, 0, PixelRect{}, kPortrait), Vec2(0, 0));
}

}  // namespace
}  // namespace platform
