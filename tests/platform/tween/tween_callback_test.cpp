// The tweens' callback holder: a small callable (the captures tween callers use: pointers, a
// weak reference, a shared pointer and a value) lives inside it with no allocation, a larger one
// on the heap; either survives copies and moves and is called with its arguments; an empty
// std::function or null pointer makes an empty holder, as std::function itself would.
#include "platform/tween/tween_callback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/core/allocation_count.h"

namespace platform {
namespace {

TEST(TweenCallbackTest, SmallCallablesLiveInsideAndLargeOnesOnTheHeap) {
    auto shared = std::make_shared<int>(5);
    std::array<char, 200> big{};
    big[0] = 3;
    const struct {
        const char* what;
        std::function<TweenCallback<int(int)>()> make;
        int expected;  // for an argument of 10
        bool allocates;
    } cases[] = {
        {"two pointers",
         [&] {
             return TweenCallback<int(int)>(
                 [a = &big, b = &big](int v) { return v + (*a)[0] + (*b)[0]; });
         },
         16, false},
        {"a shared pointer and a value",
         [&] {
             return TweenCallback<int(int)>([shared, k = 2](int v) { return v * k + *shared; });
         },
         25, false},
        {"a large capture",
         [&] { return TweenCallback<int(int)>([big](int v) { return v + big[0]; }); }, 13, true},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = AllocationCount();
        TweenCallback<int(int)> callback = c.make();
        EXPECT_EQ(AllocationCount() > before, c.allocates) << c.what;
        TweenCallback<int(int)> copy = callback;
        TweenCallback<int(int)> moved = std::move(callback);
        EXPECT_FALSE(callback) << c.what;
        EXPECT_EQ(copy(10), c.expected) << c.what;
        EXPECT_EQ(moved(10), c.expected) << c.what;
        moved = nullptr;
        EXPECT_FALSE(moved) << c.what;
    }
    EXPECT_EQ(shared.use_count(), 1) << "every copy let go of what it held";
}

TEST(TweenCallbackTest, EmptyFunctionsAndNullPointersMakeAnEmptyHolder) {
    EXPECT_FALSE(TweenCallback<void()>(std::function<void()>()));
    EXPECT_FALSE(TweenCallback<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(TweenCallback<void()>(nullptr));
    int calls = 0;
    TweenCallback<void()> held(std::function<void()>([&calls] { ++calls; }));
    ASSERT_TRUE(held);
    held();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
