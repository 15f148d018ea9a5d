// The single-pointer rule the window back ends share: fingers before the mouse, the first
// finger down is the pointer while it stays, the touch count is the fingers down.
#include "platform/core/single_pointer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SinglePointerTest, TheFirstFingerDownIsThePointerUntilItLifts) {
    SinglePointer p;
    p.MouseButton(true, {5, 5});
    p.Finger(7, {10, 20});
    p.Finger(3, {30, 40});
    p.Finger(3, {31, 41});  // a move of the second finger
    RawInput raw = p.Sample();
    EXPECT_TRUE(raw.pointerDown);
    EXPECT_EQ(raw.pointerPosition, Vec2(10, 20)) << "fingers win over the mouse, first one first";
    EXPECT_EQ(raw.touchCount, 2);

    p.Lift(7);
    raw = p.Sample();
    EXPECT_EQ(raw.pointerPosition, Vec2(31, 41)) << "the second finger takes over";
    EXPECT_EQ(raw.touchCount, 1);

    p.Lift(99);  // never seen: ignored
    p.Lift(3);
    raw = p.Sample();
    EXPECT_TRUE(raw.pointerDown) << "the mouse button is still held";
    EXPECT_EQ(raw.pointerPosition, Vec2(5, 5));
    EXPECT_EQ(raw.touchCount, 1);
}

TEST(SinglePointerTest, ReleaseAllLetsFingersAndTheMouseGo) {
    SinglePointer p;
    p.Finger(1, {1, 1});
    p.MouseButton(true, {2, 2});
    p.ReleaseAll();
    p.MouseMove({8, 9});
    const RawInput raw = p.Sample();
    EXPECT_FALSE(raw.pointerDown);
    EXPECT_EQ(raw.touchCount, 0);
    EXPECT_EQ(raw.pointerPosition, Vec2(8, 9)) << "the mouse is still tracked while up";
}

}  // namespace
}  // namespace platform
