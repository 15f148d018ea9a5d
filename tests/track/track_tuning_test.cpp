// The track's tuning holder: a scene without one plays the shipped defaults, the authored assets
// load and validate, and a designer's change to a door band, a door title or a flag-roll value in
// content/data reaches the restarted scene through a content reload (the R key), without a
// rebuild.
#include "track/track_tuning.h"

#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "tests/fixtures/memory_content.h"
#include "tests/track/door_scene.h"
#include "track/register_types.h"

namespace {

TEST(TrackTuningTest, WithoutAHolderThePiecesPlayTheShippedDefaults) {
    platform::Engine engine;
    ASSERT_EQ(TrackTuning::Instance(), nullptr);
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireRange, 0), 600.0f / 30);
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireSpeed, 7), 600.0f / 5000);
    EXPECT_EQ(TrackTuning::FlagRolls().minHealthPerPowerLevel, 8);
}

// The game scene's holder and both authored assets load without a fault.
TEST(TrackTuningTest, TheAuthoredTuningLoads) {
    platform::Engine engine;
    door_test::TrackContent content{engine};
    const auto doors = content.LoadAsset<DoorTuning>("data/track/door_tuning.json");
    const auto flags = content.LoadAsset<RollFlagTuning>("data/track/roll_flag_tuning.json");
    ASSERT_TRUE(doors);
    ASSERT_TRUE(flags);
    EXPECT_FALSE(doors->gainBands.empty());
    EXPECT_LE(doors->toughenMin, doors->toughenMax);
    EXPECT_LE(flags->minHealthPerPowerLevel, flags->maxHealthPerPowerLevel);
}

class TrackTuningReloadTest : public ::testing::Test, public MemoryContent {
protected:
    TrackTuningReloadTest() {
        RegisterTrackTypes(registry);
        SetDoorBand(30);
        source.Set("data/track/roll_flag_tuning.json",
                   R"({"type": "RollFlagTuning", "cornerSeconds": 0.3})");
        source.Set("scenes/Game.json", R"({"objects": [{"name": "TrackTuning", "components": [
            {"type": "TrackTuning", "doors": {"asset": "data/track/door_tuning.json"},
             "flagRolls": {"asset": "data/track/roll_flag_tuning.json"}}]}]})");
        source.Set("build.json", R"({"scenes": ["Game"]})");
        EXPECT_TRUE(library.LoadGame());
        engine.LoadSceneNow("Game");
    }

    void SetDoorBand(float divisor) {
        source.Set("data/track/door_tuning.json",
                   R"({"type": "DoorTuning", "gainBands": [{"rangeBelow": 20, "rateBelow": 2,
                       "divisor": )" +
                       std::to_string(divisor) + R"(}], "topDivisor": 5000})");
    }

    // What the game does on R: reload the changed content, then restart the scene.
    void PressR() {
        ASSERT_TRUE(library.Reload());
        engine.LoadSceneNow("Game");
    }
};

TEST_F(TrackTuningReloadTest, ADoorBandChangedInContentIsPlayedAfterAReload) {
    ASSERT_NE(TrackTuning::Instance(), nullptr);
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireRange, 10), 20);
    SetDoorBand(60);
    PressR();
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireRange, 10), 10);
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireRange, 25), 600.0f / 5000);
}

TEST_F(TrackTuningReloadTest, ADoorTitleChangedInContentIsShownAfterAReload) {
    EXPECT_EQ(TrackTuning::Doors().Title(DoorType::FireRange), "Fire Range") << "the default";
    source.Set("data/track/door_tuning.json",
               R"({"type": "DoorTuning", "fireRangeTitle": "Range", "fireRateTitle": "Rate"})");
    PressR();
    EXPECT_EQ(TrackTuning::Doors().Title(DoorType::FireRange), "Range");
    EXPECT_EQ(TrackTuning::Doors().Title(DoorType::FireSpeed), "Rate");
}

TEST_F(TrackTuningReloadTest, AFlagRollValueChangedInContentIsPlayedAfterAReload) {
    EXPECT_FLOAT_EQ(TrackTuning::FlagRolls().cornerSeconds, 0.3f);
    source.Set("data/track/roll_flag_tuning.json",
               R"({"type": "RollFlagTuning", "cornerSeconds": 0.5})");
    PressR();
    EXPECT_FLOAT_EQ(TrackTuning::FlagRolls().cornerSeconds, 0.5f);
}

// A faulty edit changes nothing: the scene keeps playing the last good tuning.
TEST_F(TrackTuningReloadTest, AFaultyEditKeepsTheLastGoodTuning) {
    source.Set("data/track/door_tuning.json", R"({"type": "DoorTuning", "topDivisor": "x"})");
    EXPECT_FALSE(library.Reload());
    engine.LoadSceneNow("Game");
    EXPECT_FLOAT_EQ(TrackTuning::Doors().Gain(600, DoorType::FireRange, 10), 20);
}

}  // namespace
