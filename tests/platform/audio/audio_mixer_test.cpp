// The mixer: voices end, loop and change pitch; buses, mute and pause; the voice cap steals the
// quietest one-shot; mixing allocates nothing.
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/allocation_count.h"

namespace {

using platform::AudioBus;
using platform::AudioMixer;
using platform::SampleBuffer;
using platform::VoiceStart;

// A constant level `n` samples long: the mix shows each voice's gain directly.
std::shared_ptr<const SampleBuffer> Flat(std::size_t n, float level = 0.5f) {
    // make_shared constructs with parentheses, which selects the count-and-value form; braces
    // would make a list of two samples. A count of 0 gives an empty buffer.
    return std::make_shared<const SampleBuffer>(n, level);
}

// Prefilling with 7 exposes a Mix that adds to the buffer or leaves part of it unwritten, since a
// correct mix replaces every value. There is one float per frame.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames), 7.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, AOneShotPlaysItsSamplesOnceThenItsVoiceIsFree) {
    AudioMixer mixer;
    // Level 0.5 times volume 0.5 gives 0.25. The 100 samples fill indexes 0 to 99, and index 100
    // is the first silent one.
    const auto id = mixer.Play(VoiceStart{Flat(100), AudioBus::Effects, 0.5f, 1, false});
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(mixer.IsPlaying(id));
    const std::vector<float> out = MixFrames(mixer, 150);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_FLOAT_EQ(out[100], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(AudioMixerTest, PitchChangesHowLongTheSoundLasts) {
    for (const float pitch : {0.5f, 1.0f, 2.0f}) {
        AudioMixer mixer;
        const auto id = mixer.Play(VoiceStart{Flat(100), AudioBus::Effects, 1, pitch, false});
        // Pitch is the reading speed: 100 samples last 200 frames at 0.5, 100 at 1 and 50 at 2.
        // The voice must survive up to the last frame and be freed by it.
        const int lasts = static_cast<int>(100 / pitch);
        MixFrames(mixer, lasts - 1);
        EXPECT_TRUE(mixer.IsPlaying(id)) << pitch;
        MixFrames(mixer, 1);
        EXPECT_FALSE(mixer.IsPlaying(id)) << pitch;
    }
}

TEST(AudioMixerTest, ALoopWrapsAndPlaysUntilStopped) {
    AudioMixer mixer;
    auto ramp = std::make_shared<SampleBuffer>(SampleBuffer{0.1f, 0.2f, 0.3f, 0.4f});
    const auto id = mixer.Play(VoiceStart{ramp, AudioBus::Music, 1, 1, true});
    // Index 4 wraps to sample 0, and index 9 to sample 1, as 9 mod 4 is 1.
    const std::vector<float> out = MixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_FLOAT_EQ(out[9], 0.2f);
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Stop frees the voice at once, with no tail in the next frame.
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.0f);
}

TEST(AudioMixerTest, EachBusScalesOnlyItsOwnVoicesAndTheSumIsClipped) {
    AudioMixer mixer;
    mixer.SetBusVolume(AudioBus::Interface, 0.5f);
    mixer.SetBusVolume(AudioBus::Music, 0);
    mixer.Play(VoiceStart{Flat(10), AudioBus::Interface, 1, 1, false});
    mixer.Play(VoiceStart{Flat(10), AudioBus::Music, 1, 1, true});
    // The interface voice gives 0.5 times 0.5, or 0.25, and the music voice adds nothing at bus
    // volume 0.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.25f);
    // Four effects at 0.5 bring the sum to 2.25, which is clipped to 1.
    for (int i = 0; i < 4; ++i) mixer.Play(VoiceStart{Flat(10), AudioBus::Effects, 1, 1, false});
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f);
}

TEST(AudioMixerTest, MutedVoicesKeepTimeUnheardAndPausedOnesWait) {
    AudioMixer mixer;
    const auto muted = mixer.Play(VoiceStart{Flat(100), AudioBus::Effects, 1, 1, false});
    mixer.SetMuted(true);
    // The mute lasts exactly as long as the sound, so the voice runs out without being heard.
    const std::vector<float> silent = MixFrames(mixer, 100);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0; }));
    EXPECT_FALSE(mixer.IsPlaying(muted));

    mixer.SetMuted(false);
    const auto paused = mixer.Play(VoiceStart{Flat(100), AudioBus::Effects, 1, 1, false});
    mixer.SetPaused(true);
    // Ten times the sound's length passes while paused. The next 100 frames must then carry the
    // whole sound, up to a last sample of 0.5, before the voice ends.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1000)[999], 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(paused));
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 100)[99], 0.5f);
    EXPECT_FALSE(mixer.IsPlaying(paused));
}

TEST(AudioMixerTest, ABurstNeverHoldsMoreVoicesThanTheCap) {
    AudioMixer mixer(4);
    for (int i = 0; i < 50; ++i) mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 1, 1, false});
    EXPECT_EQ(mixer.PlayingCount(), 4);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f);  // 4 x 0.5, clipped
}

TEST(AudioMixerTest, AFullMixerStealsTheQuietestOneShotFirst) {
    AudioMixer mixer(4);
    std::vector<platform::VoiceId> ids;
    // Only the 0.2 voice may give way to the 0.6 newcomer.
    for (const float volume : {0.9f, 0.2f, 0.5f, 0.7f})
        ids.push_back(mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, volume, 1, false}));
    const auto louder = mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.6f, 1, false});
    ASSERT_NE(louder, 0u);
    EXPECT_FALSE(mixer.IsPlaying(ids[1]));
    for (const std::size_t kept : {0u, 2u, 3u}) EXPECT_TRUE(mixer.IsPlaying(ids[kept]));

    // Quieter than every voice now playing: the newcomer is the one left out.
    EXPECT_EQ(mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.1f, 1, false}), 0u);
    EXPECT_TRUE(mixer.IsPlaying(louder));
    EXPECT_EQ(mixer.PlayingCount(), 4);
}

TEST(AudioMixerTest, AmongEquallyQuietVoicesTheOldestGoesAndBusVolumeCounts) {
    AudioMixer mixer(3);
    mixer.SetBusVolume(AudioBus::Interface, 0.25f);
    // Loudness is judged after the bus: volume 1 on a bus at 0.25 counts as 0.25, below the
    // effects at 0.5, so this voice goes first although its own volume is highest.
    const auto quietBus = mixer.Play(VoiceStart{Flat(1000), AudioBus::Interface, 1, 1, false});
    const auto older = mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.5f, 1, false});
    const auto newer = mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.5f, 1, false});
    mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.5f, 1, false});
    EXPECT_FALSE(mixer.IsPlaying(quietBus));
    // A newcomer exactly as loud as the quietest voices still gets in, at the cost of the oldest
    // of them.
    mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 0.5f, 1, false});
    EXPECT_FALSE(mixer.IsPlaying(older));
    EXPECT_TRUE(mixer.IsPlaying(newer));
}

TEST(AudioMixerTest, TheMusicLoopIsNeverStolen) {
    AudioMixer mixer(2);
    // The loop is the quietest voice by far, so loudness alone would pick it. The effects must
    // instead replace each other in the one remaining slot.
    const auto music = mixer.Play(VoiceStart{Flat(10), AudioBus::Music, 0.1f, 1, true});
    mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 1, 1, false});
    for (int i = 0; i < 5; ++i) mixer.Play(VoiceStart{Flat(1000), AudioBus::Effects, 1, 1, false});
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(mixer.PlayingCount(), 2);
}

TEST(AudioMixerTest, EmptyOrBackwardSoundsGetNoVoice) {
    AudioMixer mixer;
    // A missing buffer, an empty one and a pitch of 0, which would never move through its samples,
    // are each refused with id 0 and take up no voice.
    EXPECT_EQ(mixer.Play(VoiceStart{nullptr, AudioBus::Effects, 1, 1, false}), 0u);
    EXPECT_EQ(mixer.Play(VoiceStart{Flat(0), AudioBus::Effects, 1, 1, false}), 0u);
    EXPECT_EQ(mixer.Play(VoiceStart{Flat(10), AudioBus::Effects, 1, 0, false}), 0u);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(AudioMixerTest, MixingAllocatesNothing) {
    AudioMixer mixer(8);
    // Only the first voice loops. The 102400 frames mixed below outlast every 50000-sample
    // one-shot, so the measured span includes voices ending and a loop wrapping, and the loop is
    // what still plays at the end.
    for (int i = 0; i < 6; ++i)
        mixer.Play(VoiceStart{Flat(50000), AudioBus::Effects, 0.1f, 1.0f + 0.1f * i, i == 0});
    std::vector<float> out(1024);
    // Counted after the voices and the output buffer exist, so only Mix itself is measured.
    const std::uint64_t before = platform::AllocationCount();
    for (int i = 0; i < 100; ++i) mixer.Mix(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(platform::AllocationCount(), before);
    EXPECT_GT(mixer.PlayingCount(), 0);
}

}  // namespace
