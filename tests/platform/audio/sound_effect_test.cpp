// Synthesis of sound effects: length from the envelope, pitch from the frequency and its slide,
// the filter and the kept rendering.
#include "platform/audio/sound_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::kAudioSampleRate;
using platform::RenderSound;
using platform::SampleBuffer;
using platform::SoundEffect;
using platform::Waveform;

// With no attack or decay the sustain alone is the length, so Tone(w, 440, 0.5f) is half a second
// at full level, with no ramps to disturb crossing counts or RMS values.
SoundEffect Tone(Waveform waveform, float frequency, float seconds) {
    SoundEffect s;
    s.name = "tone";
    s.waveform = waveform;
    s.frequency = frequency;
    s.attack = 0;
    s.sustain = seconds;
    s.decay = 0;
    s.volume = 1;
    return s;
}

// Sign changes from negative to positive between samples [from, to).
int UpCrossings(const SampleBuffer& samples, std::size_t from, std::size_t to) {
    // A periodic wave goes upward through zero once a period, so the count divided by the seconds
    // covered is the pitch. Zero belongs to the positive side: -1, 0, 1, -1, 2 counts 2. A range
    // of one sample or none gives 0.
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0)
            ++count;
    }
    return count;
}

// The buffer must not be empty, because the mean divides by its size. A square wave at ±0.5 gives
// 0.5.
double Rms(const SampleBuffer& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The lengths are exact binary fractions, so the float sum and the expected double agree without a
// tolerance.
struct EnvelopeCase {
    float attack, sustain, decay;
    double seconds;
};

class SoundLengthTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(SoundLengthTest, LengthIsTheEnvelopeWithNegativePartsCountedAsNothing) {
    const EnvelopeCase c = GetParam();
    SoundEffect s;
    s.attack = c.attack;
    s.sustain = c.sustain;
    s.decay = c.decay;
    EXPECT_DOUBLE_EQ(platform::SoundSeconds(s), c.seconds);
    EXPECT_EQ(RenderSound(s, s.frequency).size(),
              static_cast<std::size_t>(c.seconds * kAudioSampleRate));
}

// In the third row the attack of -1 counts as 0, giving 0 + 0.5 + 0.25 = 0.75, where a plain sum
// would be negative. The last row expects an empty buffer.
INSTANTIATE_TEST_SUITE_P(Envelopes, SoundLengthTest,
                         ::testing::Values(EnvelopeCase{0.25f, 0.5f, 0.25f, 1.0},
                                           EnvelopeCase{0, 0.5f, 0, 0.5},
                                           EnvelopeCase{-1, 0.5f, 0.25f, 0.75},
                                           EnvelopeCase{0, 0, 0, 0}));

struct PitchCase {
    Waveform waveform;
    float frequency;
};

class SoundPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SoundPitchTest, EveryWaveRepeatsAtItsFrequency) {
    const PitchCase c = GetParam();
    const SampleBuffer samples = RenderSound(Tone(c.waveform, c.frequency, 1), c.frequency);
    // One second of sound makes the count equal the frequency in Hz. The margin of 2 allows for
    // partial periods at either end.
    EXPECT_NEAR(UpCrossings(samples, 0, samples.size()), c.frequency, 2);
}

INSTANTIATE_TEST_SUITE_P(Waves, SoundPitchTest,
                         ::testing::Values(PitchCase{Waveform::Sine, 440},
                                           PitchCase{Waveform::Square, 220},
                                           PitchCase{Waveform::Triangle, 330},
                                           PitchCase{Waveform::Sawtooth, 110}));

TEST(SoundEffectTest, AnUpwardSlideRaisesThePitchOverTheSound) {
    SoundEffect s = Tone(Waveform::Sine, 200, 1);
    s.frequencySlide = 400;  // 200 Hz at the start, 600 Hz at the end
    const SampleBuffer samples = RenderSound(s, s.frequency);
    // The pitch goes from 200 to 240 Hz within the first tenth of a second, 220 on average, hence
    // 22 crossings. The last tenth goes from 560 to 600 Hz, hence 58.
    const std::size_t tenth = samples.size() / 10;
    const int first = UpCrossings(samples, 0, tenth);
    const int last = UpCrossings(samples, samples.size() - tenth, samples.size());
    EXPECT_NEAR(first, 22, 3);  // about 220 Hz over the first tenth
    EXPECT_NEAR(last, 58, 3);   // about 580 Hz over the last
}

TEST(SoundEffectTest, VibratoMakesThePitchSwingAroundTheFrequency) {
    SoundEffect plain = Tone(Waveform::Sine, 400, 1);
    SoundEffect wobbly = plain;
    wobbly.vibratoDepth = 0.5f;
    wobbly.vibratoSpeed = 1;  // one slow swing: up for the first half, down for the second
    const SampleBuffer a = RenderSound(plain, 400);
    const SampleBuffer b = RenderSound(wobbly, 400);
    const std::size_t half = b.size() / 2;
    // The plain tone crosses about 200 times in half a second, so the swing must move each half by
    // more than a fifth.
    EXPECT_GT(UpCrossings(b, 0, half), UpCrossings(a, 0, half) + 40);
    EXPECT_LT(UpCrossings(b, half, b.size()), UpCrossings(a, half, a.size()) - 40);
}

TEST(SoundEffectTest, TheLowPassTakesTheEdgeOffAHighSquare) {
    SoundEffect open = Tone(Waveform::Square, 3000, 0.5f);
    SoundEffect filtered = open;
    filtered.lowPassCutoff = 300;
    EXPECT_LT(Rms(RenderSound(filtered, 3000)), 0.5 * Rms(RenderSound(open, 3000)));
}

TEST(SoundEffectTest, NoiseMixIsHeardAndTheSameEveryRender) {
    SoundEffect s = Tone(Waveform::Sine, 50, 0.2f);
    s.noise = 1;
    const SampleBuffer first = RenderSound(s, s.frequency);
    EXPECT_EQ(first, RenderSound(s, s.frequency));
    // A 50 Hz sine crosses 10 times in 0.2 s; pure noise crosses thousands of times.
    EXPECT_GT(UpCrossings(first, 0, first.size()), 1000);
}

TEST(SoundEffectTest, EnvelopeRisesHoldsAndFallsWithinTheVolume) {
    SoundEffect s = Tone(Waveform::Square, 100, 0.2f);
    s.attack = 0.1f;
    s.decay = 0.1f;
    s.volume = 0.5f;
    const SampleBuffer samples = RenderSound(s, s.frequency);
    // A square wave's magnitude is its envelope, so one sample shows the level at that instant,
    // whichever half of the wave it falls in.
    const auto at = [&](double seconds) {
        return std::fabs(samples[static_cast<std::size_t>(seconds * kAudioSampleRate)]);
    };
    EXPECT_LT(at(0.001), 0.01f);
    // Halfway up the 0.1 s attack the level is half of the 0.5 volume.
    EXPECT_NEAR(at(0.05), 0.25f, 0.01f);
    EXPECT_NEAR(at(0.2), 0.5f, 1e-4f);
    // The decay runs from 0.3 to 0.4 s, so 0.35 is halfway down.
    EXPECT_NEAR(at(0.35), 0.25f, 0.01f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
    EXPECT_LE(*std::max_element(samples.begin(), samples.end()), 0.5f);
}

TEST(SoundEffectTest, SamplesAreRenderedOnceAndShared) {
    SoundEffect s = Tone(Waveform::Sine, 440, 0.1f);
    const auto first = s.Samples();
    ASSERT_NE(first, nullptr);
    // Comparing addresses proves that the second call returns the same buffer; equal contents
    // would also pass if it were rendered again.
    EXPECT_EQ(s.Samples().get(), first.get());
    EXPECT_EQ(*first, RenderSound(s, 440));
}

}  // namespace
