// The audio device: what a play reports, the seeded pitch variation, the one music loop, the
// switch and the pause, and the headless clock's sample count.
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/recording_audio.h"

namespace {

using platform::AudioBus;
using platform::AudioDevice;
using platform::MusicPattern;
using platform::SoundEffect;

// Plays short synthetic sounds and music patterns through a device that writes to a recording
// output, then checks both the log of plays and the samples. Play and PlayMusic add log entries,
// while Advance moves the device's clock and produces the sound. The engine supplies the time
// stamped on a play and the random seed behind pitch variation.
SoundEffect Beep(const char* name, AudioBus bus, float seconds = 0.1f) {
    SoundEffect s;
    s.name = name;
    s.bus = bus;
    s.waveform = platform::Waveform::Square;
    s.attack = 0;
    s.sustain = seconds;
    s.decay = 0;
    s.volume = 0.5f;
    return s;
}

// Builds a two-note pattern that owns its instrument. The device reports the current music by
// address, so a test keeps the pattern alive while it plays.
MusicPattern Song(const char* name) {
    MusicPattern p;
    p.name = name;
    p.tracks.push_back(
        platform::MusicTrack{std::make_shared<SoundEffect>(Beep("lead", AudioBus::Music, 0.2f)),
                             {platform::Note{60}, platform::Note{64}},
                             1});
    return p;
}

// Declaration order matters: the device holds a pointer to the recorder, so the recorder is built
// before it and destroyed after it.
class AudioDeviceTest : public ::testing::Test {
protected:
    platform::Engine engine{platform::EngineConfig{}};
    platform::RecordingAudioOutput recorder;
    AudioDevice device{&recorder};
};

TEST_F(AudioDeviceTest, APlayIsRecordedWithItsNameBusAndTime) {
    const SoundEffect click = Beep("click", AudioBus::Interface);
    // Moves the clock off zero, so a play stamped with a default time would fail the comparison
    // below.
    engine.RunFrames(30);
    ASSERT_NE(device.Play(click), 0u);
    ASSERT_EQ(recorder.Plays().size(), 1u);
    const platform::RecordedPlay& p = recorder.Plays()[0];
    EXPECT_EQ(p.name, "click");
    EXPECT_EQ(p.bus, AudioBus::Interface);
    EXPECT_DOUBLE_EQ(p.time, engine.time());
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);
    EXPECT_TRUE(p.accepted);
    EXPECT_TRUE(p.audible);
    EXPECT_FALSE(p.looped);
}

TEST_F(AudioDeviceTest, PitchVariesWithinTheSoundsShareAndRepeatsWithTheSeed) {
    SoundEffect coin = Beep("coin", AudioBus::Effects, 0.01f);
    coin.pitchVariation = 0.1f;
    auto pitches = [&] {
        // Reseeding and clearing on each call makes both runs start from the same random state
        // with an empty log.
        engine.Seed(42);
        recorder.Clear();
        for (int i = 0; i < 20; ++i) device.Play(coin);
        std::vector<float> out;
        for (const auto& p : recorder.Plays()) out.push_back(p.pitch);
        return out;
    };
    const std::vector<float> first = pitches();
    for (float p : first) {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.1f);
    }
    // A constant pitch would pass the range check, so at least two of the twenty must differ.
    EXPECT_NE(*std::min_element(first.begin(), first.end()),
              *std::max_element(first.begin(), first.end()));
    EXPECT_EQ(pitches(), first);
}

TEST_F(AudioDeviceTest, OneMusicLoopAtATimeAndTheSamePatternIsNotRestarted) {
    const MusicPattern start = Song("start");
    const MusicPattern run = Song("run");
    device.PlayMusic(start);
    device.Advance(0.1);
    // Asking for the pattern already playing adds no second entry to the log. A different pattern
    // replaces the current one, which keeps the playing count at 1.
    device.PlayMusic(start);
    EXPECT_EQ(recorder.Count("start"), 1u);
    EXPECT_EQ(device.Music(), &start);
    device.PlayMusic(run);
    EXPECT_EQ(device.Music(), &run);
    EXPECT_EQ(device.PlayingCount(), 1);
    ASSERT_EQ(recorder.Plays().back().name, "run");
    EXPECT_TRUE(recorder.Plays().back().looped);
    EXPECT_EQ(recorder.Plays().back().bus, AudioBus::Music);
    device.StopMusic();
    EXPECT_EQ(device.Music(), nullptr);
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioDeviceTest, TheSwitchSilencesEveryBusAndPlaysAreMarkedUnheard) {
    const MusicPattern song = Song("song");
    device.SetEnabled(false);
    device.PlayMusic(song);
    for (AudioBus bus : {AudioBus::Effects, AudioBus::Interface}) device.Play(Beep("b", bus));
    device.Advance(0.05);
    // Silence is still written as frames: the peak is zero although the output has received
    // samples.
    EXPECT_EQ(recorder.Peak(), 0.0f);
    EXPECT_GT(recorder.FramesWritten(), 0u);
    for (const auto& p : recorder.Plays()) EXPECT_FALSE(p.audible) << p.name;

    // No new play is made here, so what is heard now began while the switch was off.
    device.SetEnabled(true);
    device.Advance(0.02);
    EXPECT_GT(recorder.Peak(), 0.1f);
}

TEST_F(AudioDeviceTest, PausedAudioIsSilentAndResumesWhereItWas) {
    const SoundEffect beep = Beep("beep", AudioBus::Effects, 0.1f);
    const auto id = device.Play(beep);
    device.SetPaused(true);
    // Ten times the beep's length passes, yet its voice remains because paused time does not use
    // up samples.
    device.Advance(1.0);
    EXPECT_EQ(recorder.Peak(), 0.0f);
    EXPECT_EQ(device.PlayingCount(), 1);
    device.Play(beep);
    EXPECT_FALSE(recorder.Plays().back().audible);
    device.SetPaused(false);
    // Stopping the first beep leaves only the one started during the pause. It must be heard now
    // and end within the 0.15 s advanced below, as it lasts 0.1 s.
    device.Stop(id);
    device.Advance(0.05);
    EXPECT_GT(recorder.Peak(), 0.2f);
    device.Advance(0.1);
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioDeviceTest, TheClockCarriesFractionsOfASample) {
    // 600 steps of a sixtieth make 10 s. If each step dropped its part sample, the total would
    // fall short at a rate that 60 does not divide.
    for (int i = 0; i < 600; ++i) device.Advance(1.0 / 60.0);
    EXPECT_EQ(recorder.FramesWritten(), static_cast<std::size_t>(10 * platform::kAudioSampleRate));
}

TEST_F(AudioDeviceTest, DevicesNestAsTheCurrentOne) {
    EXPECT_EQ(AudioDevice::Current(), &device);
    {
        // A new device becomes the current one and its destruction brings back the one before, so
        // devices must end in reverse order of creation.
        AudioDevice inner;
        EXPECT_EQ(AudioDevice::Current(), &inner);
    }
    EXPECT_EQ(AudioDevice::Current(), &device);
}

}  // namespace
