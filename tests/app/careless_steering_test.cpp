// Tests for the careless player's random drags: the finger stays on the screen clear of its
// edges and at its height, it really wanders across the screen, and a seed replays the same
// drags while another seed makes others.
#include "app/careless_steering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/scripted_pointer.h"

namespace wingrun {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 20 * 60;

// The finger's x, frame by frame, over twenty seconds of drags from the middle of the screen.
std::vector<float> Drags(std::uint64_t seed) {
    platform::EngineConfig config;
    config.seed = seed;
    platform::Engine engine(config);
    platform::ScriptedPointer pointer(engine.scriptedInput(), engine.screenSize());
    pointer.Press(pointer.ViewportToScreen({0.5f, 0.3f}));
    const float height = pointer.position().y;
    CarelessSteering steering;
    std::vector<float> xs;
    for (int frame = 0; frame < kFrames; ++frame) {
        steering.BeforeFrame(pointer, kFrame);
        EXPECT_TRUE(pointer.down());
        EXPECT_FLOAT_EQ(pointer.position().y, height) << "frame " << frame;
        xs.push_back(pointer.position().x);
    }
    return xs;
}

TEST(CarelessSteeringTest, WandersAcrossTheScreenClearOfItsEdges) {
    const std::vector<float> xs = Drags(7);
    const float width = platform::EngineConfig{}.screenSize.x;
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GE(*lo, 0.05f * width - 1e-3f);
    EXPECT_LE(*hi, 0.95f * width + 1e-3f);
    EXPECT_GT(*hi - *lo, 0.5f * width) << "twenty seconds of drags hardly moved the finger";
    // The finger goes back and forth, not one way: count the turns.
    int turns = 0;
    float lastStep = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const float step = xs[i] - xs[i - 1];
        if (step != 0 && lastStep != 0 && (step > 0) != (lastStep > 0))
            ++turns;
        if (step != 0)
            lastStep = step;
    }
    EXPECT_GE(turns, 5);
}

TEST(CarelessSteeringTest, ASeedReplaysTheSameDragsAndAnotherMakesOthers) {
    EXPECT_EQ(Drags(3), Drags(3));
    EXPECT_NE(Drags(3), Drags(4));
}

}  // namespace
}  // namespace wingrun
