// The headless back end as the audio clock: each rendered frame mixes that frame's samples, so
// sounds end in game time and the recording sees what was mixed.
#include "platform/headless/recording_audio.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/headless/headless_backend.h"

namespace {

TEST(RecordingAudioTest, EachHeadlessFrameMixesItsShareOfSamplesAndSoundsEndInGameTime) {
    platform::Engine engine;
    platform::HeadlessBackend backend(engine, {540, 960});
    engine.SetBackend(&backend);
    platform::RecordingAudioOutput recorder;
    platform::AudioDevice device(&recorder);
    platform::SoundEffect beep;
    beep.name = "beep";
    beep.attack = 0;
    beep.sustain = 0.5f;
    beep.decay = 0;
    device.Play(beep);

    engine.RunFrames(29);  // just short of half a second
    EXPECT_EQ(device.PlayingCount(), 1);
    EXPECT_GT(recorder.Peak(), 0.0f);
    engine.RunFrames(31);
    EXPECT_EQ(device.PlayingCount(), 0);
    EXPECT_EQ(recorder.FramesWritten(), static_cast<std::size_t>(platform::kAudioSampleRate));
    ASSERT_EQ(recorder.Count("beep"), 1u);
    EXPECT_EQ(recorder.Count("other"), 0u);
}

}  // namespace
