// The single-pointer rule every back end shares: the first pointer down owns the pointer until
// it lifts, others are ignored until all have lifted, and each press, move and release becomes
// an event with its own position and pointer - a finger's lift is judged where the finger was,
// whatever the mouse did (a phone's page makes up no mouse events).
#include "platform/core/single_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace platform {
namespace {

// "down 10,20 #7": kind, position and pointer of one event.
std::string Describe(const PointerEvent& e) {
    static const char* kKinds[] = {"down", "move", "up", "cancel"};
    return std::string(kKinds[static_cast<int>(e.kind)]) + " " +
           std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y)) + " #" + std::to_string(e.pointer);
}

std::vector<std::string> Drain(SinglePointer& p, int* down = nullptr) {
    RawInput raw;
    p.Drain(raw);
    if (down != nullptr)
        *down = raw.pointersDown;
    std::vector<std::string> out;
    for (const PointerEvent& e : raw.pointerEvents) out.push_back(Describe(e));
    return out;
}

struct RuleCase {
    const char* name;
    std::function<void(SinglePointer&)> feed;
    std::vector<std::string> events;
};

class SinglePointerRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SinglePointerRule, MakesTheEventsOfOneFinger) {
    SinglePointer p;
    GetParam().feed(p);
    EXPECT_EQ(Drain(p), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SinglePointerRule,
    ::testing::Values(
        RuleCase{"TouchOnlyTapIsJudgedWhereTheFingerLifted",
                 [](SinglePointer& p) {
                     p.Press(4, {300, 500});
                     p.Release(4, {302, 498});
                 },
                 {"down 300,500 #4", "up 302,498 #4"}},
        RuleCase{"FingerDragMovesOnlyWhenItsPositionChanges",
                 [](SinglePointer& p) {
                     p.Press(1, {10, 10});
                     p.Move(1, {10, 10});
                     p.Move(1, {40, 10});
                     p.Release(1, {40, 10});
                 },
                 {"down 10,10 #1", "move 40,10 #1", "up 40,10 #1"}},
        RuleCase{"ASecondFingerIsIgnoredUntilAllLift",
                 [](SinglePointer& p) {
                     p.Press(7, {10, 20});
                     p.Press(3, {30, 40});
                     p.Move(3, {31, 41});
                     p.Release(7, {12, 22});
                     p.Move(3, {50, 50});  // the first lifted; the second still does not count
                     p.Release(3, {50, 50});
                     p.Press(3, {60, 60});  // all lifted: a new press counts
                 },
                 {"down 10,20 #7", "up 12,22 #7", "down 60,60 #3"}},
        RuleCase{"TheMouseHoversOnlyWhileNothingIsDown",
                 [](SinglePointer& p) {
                     p.Move(kMousePointer, {5, 5});
                     p.Press(2, {100, 100});
                     p.Move(kMousePointer, {6, 6});
                     p.Press(kMousePointer, {6, 6});
                     p.Release(2, {100, 100});
                 },
                 {"move 5,5 #-1", "down 100,100 #2", "up 100,100 #2"}},
        RuleCase{"ACancelledTouchEndsWithoutARelease",
                 [](SinglePointer& p) {
                     p.Press(9, {70, 80});
                     p.Cancel(9);
                     p.Release(9, {70, 80});  // already gone
                 },
                 {"down 70,80 #9", "cancel 70,80 #9"}},
        RuleCase{"CancelAllLetsEveryPointerGo",
                 [](SinglePointer& p) {
                     p.Press(kMousePointer, {1, 1});
                     p.Press(5, {2, 2});
                     p.CancelAll();
                     p.Press(5, {3, 3});
                 },
                 {"down 1,1 #-1", "cancel 1,1 #-1", "down 3,3 #5"}},
        RuleCase{"AReleaseOfAPointerNeverDownIsIgnored",
                 [](SinglePointer& p) {
                     p.Release(99, {1, 1});
                 },
                 {}}),
    [](const ::testing::TestParamInfo<RuleCase>& c) { return c.param.name; });

TEST(SinglePointerTest, DrainHandsOverEachEventOnceAndCountsThePointersDown) {
    SinglePointer p;
    p.Press(1, {1, 1});
    p.Press(2, {2, 2});
    int down = 0;
    EXPECT_EQ(Drain(p, &down).size(), 1u);
    EXPECT_EQ(down, 2) << "the ignored finger is down too";
    EXPECT_TRUE(Drain(p).empty());
    EXPECT_TRUE(p.down());
    EXPECT_EQ(p.position(), Vec2(1, 1));
}

}  // namespace
}  // namespace platform
