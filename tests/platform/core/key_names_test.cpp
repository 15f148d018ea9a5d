// The engine's one table of key names: every key has a name of its own that reads back as that
// key, and a name that is no key's reads as Unknown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/input.h"

namespace platform {
namespace {

TEST(KeyNamesTest, EveryKeyRoundTripsThroughItsOwnName) {
    std::set<std::string> seen;
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        const std::string name(KeyName(key));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name << " names two keys";
        EXPECT_EQ(KeyNamed(name), key) << name;
    }
    EXPECT_EQ(KeyNamed(""), Key::Unknown);
    EXPECT_EQ(KeyNamed("Tab"), Key::Unknown);
    EXPECT_EQ(KeyNamed("space"), Key::Unknown) << "names are exact";
}

}  // namespace
}  // namespace platform
