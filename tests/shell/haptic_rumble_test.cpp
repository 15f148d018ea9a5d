// The desktop rumble output: felt presets become rumbles of rising strength through the
// window's hook; unfelt requests and the empty preset send nothing.
#include "platform/services/haptic_rumble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Haptics::HapticPlayback;
using Haptics::HapticPreset;
using Haptics::HapticService;
using Haptics::Rumble;

// The fixture's output gets a lambda as its window hook, and that lambda appends each rumble to
// sent. The tests call Play and then compare sent, so an empty vector means that no rumble reached
// the hook. The last two tests leave the output aside and read the preset table directly through
// RumbleOf.
class RumbleTest : public ::testing::Test {
protected:
    std::vector<Rumble> sent;
    Haptics::RumbleHapticOutput output{[this](const Rumble& r) { sent.push_back(r); }};
};

TEST_F(RumbleTest, FeltPresetRumblesAsItsTableEntry) {
    output.Play({HapticService::CrossPlatform, HapticPreset::HeavyImpact, true});
    EXPECT_EQ(sent, (std::vector<Rumble>{Haptics::RumbleOf(HapticPreset::HeavyImpact)}));
}

TEST_F(RumbleTest, UnfeltRequestAndNonePresetSendNothing) {
    output.Play({HapticService::CrossPlatform, HapticPreset::HeavyImpact, false});
    // None is sent as felt, so here only the preset can stop the rumble, while the request before
    // it is stopped only by its felt flag.
    output.Play({HapticService::FeedbackKinds, HapticPreset::None, true});
    EXPECT_TRUE(sent.empty());
}

TEST_F(RumbleTest, ImpactsRiseInStrengthFromLightToHeavy) {
    const Rumble light = Haptics::RumbleOf(HapticPreset::LightImpact);
    const Rumble medium = Haptics::RumbleOf(HapticPreset::MediumImpact);
    const Rumble heavy = Haptics::RumbleOf(HapticPreset::HeavyImpact);
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(medium.lowFrequency, heavy.lowFrequency);
    // Durations may be equal between neighbours; only the strength has to rise strictly.
    EXPECT_LE(light.seconds, medium.seconds);
    EXPECT_LE(medium.seconds, heavy.seconds);
}

TEST_F(RumbleTest, EveryPresetButNoneHasAnAudibleRumbleWithinMotorRange) {
    // The loop relies on None being the last enumerator, with the other presets counted up from 0
    // without gaps.
    for (int i = 0; i <= static_cast<int>(HapticPreset::None); ++i) {
        const auto preset = static_cast<HapticPreset>(i);
        const Rumble r = Haptics::RumbleOf(preset);
        EXPECT_GE(r.lowFrequency, 0.0f);
        EXPECT_LE(r.lowFrequency, 1.0f);
        EXPECT_GE(r.highFrequency, 0.0f);
        EXPECT_LE(r.highFrequency, 1.0f);
        // This checks both directions: None must last zero seconds, and a preset other than None
        // must not.
        EXPECT_EQ(r.seconds == 0, preset == HapticPreset::None) << i;
    }
}

}  // namespace
