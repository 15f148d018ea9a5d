// A steady frame of the game allocates nothing: the bot plays level 1 of the shipped content
// from the entry scene to the level's end, and over the last 600 frames before it, which hold
// the whole end road (the targets under the squad's fire, aircraft diving and exploding, money
// flying), no engine frame makes a heap allocation. The frame that ends the level (it writes
// the save file and opens the result panel) is not a steady one and is left out. Counts
// through the counting operator new this test program links; the bot's own work before each
// frame is not counted, as in the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "app/autoplay.h"
#include "app/end_road_aims.h"
#include "core/game_manager.h"
#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "tests/app/shipped_game.h"

namespace wingrun {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kCountedFrames = 600;
// Level 1 ends well within this (under a minute when autoplayed).
constexpr int kFramesToTheLevelEnd = 120 * kFramesPerSecond;

class SteadyFrameAllocationTest : public ShippedGameTest {
protected:
    static bool LevelOver() {
        return GameManager::Instance() != nullptr && GameManager::Instance()->isGameFinished;
    }
};

// The 600 frames up to the level's end: the last of the track, the whole end road under fire,
// up to the last target or the gun ending the level.
TEST_F(SteadyFrameAllocationTest, TheEndRoadUnderFireAllocatesNothingPerFrame) {
    ASSERT_TRUE(library_->LoadGame());
    ASSERT_FALSE(engine_.BuildList().empty());
    engine_.LoadSceneNow(engine_.BuildList().front());
    Autoplay bot(engine_, 1);

    // The counter sees allocations at all in this program (else zero below would prove nothing).
    const std::uint64_t probe = platform::AllocationCount();
    auto probeBox = std::make_unique<int>(1);
    ASSERT_GT(platform::AllocationCount(), probe);

    // Each frame's count goes into a ring kept from before the run, so keeping it allocates
    // nothing; at the level's end it holds the last kCountedFrames frames before the ending one.
    std::array<std::uint64_t, kCountedFrames> ring{};
    int frame = 0, endRoadFrame = -1;
    for (; frame < kFramesToTheLevelEnd; ++frame) {
        bot.BeforeFrame();
        if (endRoadFrame < 0 && EndRoadAims::RunnerOnTheEndRoad())
            endRoadFrame = frame;
        const std::uint64_t before = platform::AllocationCount();
        engine_.RunFrame();
        const std::uint64_t made = platform::AllocationCount() - before;
        if (LevelOver())
            break;
        ring[frame % kCountedFrames] = made;
    }
    ASSERT_TRUE(LevelOver()) << "level 1 did not end in " << frame << " frames";
    ASSERT_GE(endRoadFrame, 0) << "the level ended before the end road";
    ASSERT_GE(frame, 2 * kCountedFrames) << "the counted frames would include the start-up";
    ASSERT_LT(frame - endRoadFrame, kCountedFrames)
        << "the counted frames do not cover the whole end road";

    std::uint64_t total = 0, worst = 0;
    int framesAllocating = 0;
    for (std::uint64_t made : ring) {
        total += made;
        worst = std::max(worst, made);
        framesAllocating += made > 0 ? 1 : 0;
    }
    EXPECT_EQ(total, 0u) << framesAllocating << " of the last " << kCountedFrames
                         << " frames allocated, the worst " << worst << " times";
}

}  // namespace
}  // namespace wingrun
