// Tests for the scripted pointer: positions stay on the virtual screen, viewport fractions map
// to pixels, and a press counts one touch.
#include "platform/headless/scripted_pointer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedPointerTest, PositionsAreKeptOnTheScreen) {
    RawInput input;
    ScriptedPointer pointer(input, {540, 960});
    const std::pair<Vec2, Vec2> cases[] = {
        {{-10, 100}, {0, 100}}, {{600, 1000}, {540, 960}}, {{270, -5}, {270, 0}}, {{1, 2}, {1, 2}}};
    for (const auto& [asked, expected] : cases) {
        pointer.Press(asked);
        EXPECT_EQ(input.pointerPosition, expected);
    }
    pointer.MoveBy({-1000, 0});
    EXPECT_EQ(input.pointerPosition.x, 0);
}

TEST(ScriptedPointerTest, PressCountsOneTouchAndReleaseNone) {
    RawInput input;
    ScriptedPointer pointer(input, {540, 960});
    pointer.Press({10, 10});
    EXPECT_TRUE(pointer.down());
    EXPECT_EQ(input.touchCount, 1);
    pointer.Release();
    EXPECT_FALSE(input.pointerDown);
    EXPECT_EQ(input.touchCount, 0);
    EXPECT_EQ(pointer.position(), Vec2(10, 10));  // a lifted finger stays where it was
}

TEST(ScriptedPointerTest, ViewportFractionsMapToPixels) {
    RawInput input;
    ScriptedPointer pointer(input, {540, 960});
    EXPECT_EQ(pointer.ViewportToScreen({0.5f, 0.25f}), Vec2(270, 240));
    EXPECT_EQ(pointer.ViewportToScreen({1, 1}), Vec2(540, 960));
}

}  // namespace
}  // namespace platform
