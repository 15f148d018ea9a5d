// NotCopied: a copy of the owner starts the member at its start (the default, or the value it
// names) and assigning over the owner leaves the member as it was; the original keeps its own.
#include "platform/core/not_copied.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Owner {
    std::string copied = "authored";
    NotCopied<std::vector<int>> joined;
    NotCopied<int, -1> slot;
    NotCopied<bool, true> dirty;
};

TEST(NotCopiedTest, ACopyStartsTheMemberOverAndAnAssignmentLeavesItAlone) {
    Owner original;
    EXPECT_EQ(original.slot.get(), -1) << "a new owner starts there too";
    original.copied = "changed";
    original.joined.get().push_back(7);
    original.slot = 4;
    original.dirty = false;

    const Owner copy(original);
    EXPECT_EQ(copy.copied, "changed");
    EXPECT_TRUE(copy.joined.get().empty());
    EXPECT_EQ(copy.slot.get(), -1);
    EXPECT_TRUE(copy.dirty.get());

    Owner assigned;
    assigned.slot = 9;
    assigned = original;
    EXPECT_EQ(assigned.copied, "changed");
    EXPECT_TRUE(assigned.joined.get().empty());
    EXPECT_EQ(assigned.slot.get(), 9);
    EXPECT_TRUE(assigned.dirty.get());

    EXPECT_EQ(original.joined.get(), std::vector<int>{7});
    EXPECT_EQ(original.slot.get(), 4);
    EXPECT_FALSE(original.dirty.get());
}

}  // namespace
}  // namespace platform
