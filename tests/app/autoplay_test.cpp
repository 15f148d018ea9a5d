// Tests for the autoplay bot: it touches to start, drags within the screen to steer, lets go
// at a level's end and touches again after a pause, stops after its levels, and reports them.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"

namespace wingrun {
namespace {

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() : backend_(engine_, {540, 960}) { engine_.SetBackend(&backend_); }
    ~AutoplayTest() override { engine_.SetBackend(nullptr); }

    // Runs `frames` frames with the bot at the wheel.
    void Play(Autoplay& bot, int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.BeforeFrame();
            engine_.RunFrame();
        }
    }

    platform::Engine engine_;
    platform::HeadlessBackend backend_;
};

TEST_F(AutoplayTest, TouchesToStartThenDragsWithinTheScreen) {
    Autoplay bot(engine_, 1);
    bot.BeforeFrame();
    engine_.RunFrame();
    EXPECT_TRUE(engine_.input().pointerPressedThisFrame());
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 360; ++i) {
        bot.BeforeFrame();
        engine_.RunFrame();
        ASSERT_TRUE(engine_.input().pointerDown());
        ASSERT_FALSE(engine_.input().pointerPressedThisFrame());  // one touch, held
        const platform::Vec2 p = engine_.input().pointerPosition();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, 540);
    }
    EXPECT_GT(hi - lo, 100.0f);  // it really steers both ways
}

TEST_F(AutoplayTest, LetsGoAtALevelEndAndTouchesAgainAfterAPause) {
    Autoplay bot(engine_, 2);
    Play(bot, 10);
    bot.LevelEnded({1, true, 120, 35, 20});
    EXPECT_FALSE(bot.Finished());
    Play(bot, 1);
    EXPECT_TRUE(engine_.input().pointerReleasedThisFrame());
    int framesUp = 0;
    while (!engine_.input().pointerPressedThisFrame() && framesUp < 600) {
        Play(bot, 1);
        ++framesUp;
    }
    EXPECT_GE(framesUp, 50);  // about a second off the screen at 60 frames per second
    EXPECT_LE(framesUp, 70);
}

TEST_F(AutoplayTest, FinishesAfterItsLevelsAndReportsThem) {
    Autoplay bot(engine_, 2);
    Play(bot, 5);
    bot.LevelEnded({1, true, 100, 20, 30});
    Play(bot, 90);
    bot.LevelEnded({2, false, 55.5f, 3, 12.5});
    EXPECT_TRUE(bot.Finished());
    Play(bot, 1);
    EXPECT_FALSE(engine_.input().pointerDown());

    RunReport report;
    bot.WriteTo(report);
    const nlohmann::json j = report.ToJson();
    ASSERT_EQ(j["levels"].size(), 2u);
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["levels"][0]["won"], true);
    EXPECT_EQ(j["levels"][1]["won"], false);
    EXPECT_FLOAT_EQ(j["levels"][1]["distance"].get<float>(), 55.5f);
    EXPECT_EQ(j["autoplay"]["levels_played"], 2);
    EXPECT_EQ(j["autoplay"]["finished"], true);
}

}  // namespace
}  // namespace wingrun
