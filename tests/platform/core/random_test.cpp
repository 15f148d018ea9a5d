// The seeded random source repeats for a seed and keeps to its ranges.
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "platform/core/engine.h"

namespace platform {
namespace {

// Checks that the static Random functions, which draw on the engine built first in each test,
// repeat for a seed, stay within their ranges and give well-formed GUID text.
TEST(Random, SameSeedSameSequence) {
    EngineConfig config;
    config.seed = 42;
    std::vector<int> first;
    {
        Engine e(config);
        for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    }
    // The inner scope has ended the first engine, so this one starts the sequence afresh from seed
    // 42.
    Engine e(config);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(Random, RangesHold) {
    Engine e;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
    }
    // The integer range leaves out its upper bound, so -2 to 3 yields the five values -2 to 2.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(Random, GuidTextIsVersion4) {
    Engine e;
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string a = Random::NewGuidText(), b = Random::NewGuidText();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace platform
