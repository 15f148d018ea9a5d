// Tests for the scripted pointer: positions stay on the virtual screen, viewport fractions map
// to pixels, and its presses and lifts are a finger's events in the scripted input.
#include "platform/headless/scripted_pointer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedPointerTest, PositionsAreKeptOnTheScreen) {
    ScriptedInput input;
    ScriptedPointer pointer(input, {540, 960});
    const std::pair<Vec2, Vec2> cases[] = {
        {{-10, 100}, {0, 100}}, {{600, 1000}, {540, 960}}, {{270, -5}, {270, 0}}, {{1, 2}, {1, 2}}};
    for (const auto& [asked, expected] : cases) {
        pointer.Press(asked);
        EXPECT_EQ(pointer.position(), expected);
    }
    pointer.MoveBy({-1000, 0});
    EXPECT_EQ(pointer.position().x, 0);
}

TEST(ScriptedPointerTest, PressAndReleaseBeforeOneFrameAreBothItsEvents) {
    ScriptedInput input;
    ScriptedPointer pointer(input, {540, 960});
    pointer.Press({10, 10});
    EXPECT_TRUE(pointer.down());
    pointer.MoveTo({20, 10});
    pointer.Release();
    pointer.Release();  // already up: nothing more
    EXPECT_FALSE(pointer.down());
    EXPECT_EQ(pointer.position(), Vec2(20, 10));  // a lifted finger stays where it was
    RawInput raw;
    input.Poll(raw);
    ASSERT_EQ(raw.pointerEvents.size(), 3u);
    EXPECT_EQ(raw.pointerEvents[0].kind, PointerEventKind::Down);
    EXPECT_EQ(raw.pointerEvents[1].kind, PointerEventKind::Move);
    EXPECT_EQ(raw.pointerEvents[2].kind, PointerEventKind::Up);
    EXPECT_EQ(raw.pointerEvents[2].position, Vec2(20, 10));
    EXPECT_EQ(raw.pointerEvents[2].pointer, ScriptedPointer::kFinger);
}

TEST(ScriptedPointerTest, AMoveWhileUpOnlyPlacesTheNextPress) {
    ScriptedInput input;
    ScriptedPointer pointer(input, {540, 960});
    pointer.MoveTo({30, 40});
    EXPECT_EQ(pointer.position(), Vec2(30, 40));
    RawInput raw;
    input.Poll(raw);
    EXPECT_TRUE(raw.pointerEvents.empty()) << "a finger does not hover";
}

TEST(ScriptedPointerTest, ViewportFractionsMapToPixels) {
    ScriptedInput input;
    ScriptedPointer pointer(input, {540, 960});
    EXPECT_EQ(pointer.ViewportToScreen({0.5f, 0.25f}), Vec2(270, 240));
    EXPECT_EQ(pointer.ViewportToScreen({1, 1}), Vec2(540, 960));
}

}  // namespace
}  // namespace platform
