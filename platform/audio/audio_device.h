// The audio service the game reaches: plays sound effects on their bus with a small random
// pitch change, keeps one music loop, and holds the sound switch and the pause. Game code calls
// it on the main thread from any frame phase; a back end pulls samples through Mix (the
// desktop's audio thread) or Advance (headless, once a frame). Creating one makes it current
// until it is destroyed, as log captures nest; with no device, sounds go nowhere.
#pragma once

#include <array>
#include <mutex>
#include <string_view>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"

namespace platform {

// One play that reached the device, for a recording back end: which sound, when (engine
// time), on which bus, and whether it could be heard.
struct AudioPlayback {
    std::string_view name;  // the sound's or the pattern's authored name
    AudioBus bus;
    double time;
    float pitch;
    bool looped;
    bool accepted;  // the mixer gave it a voice
    bool audible;   // the switch was on and the audio not paused
};

// Where the device reports to. Both calls come on the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Played(const AudioPlayback& /*playback*/) {}
    // Samples Advance mixed (headless back ends; the desktop's device pulls through Mix).
    virtual void Wrote(const float* /*samples*/, int /*frames*/) {}
};

class AudioDevice {
public:
    explicit AudioDevice(AudioOutput* output = nullptr,
                         int voiceCapacity = AudioMixer::kDefaultVoiceCapacity);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice* Current();

    void SetOutput(AudioOutput* output) { output_ = output; }

    // A one-shot voice on the sound's bus, its pitch drawn from the game's seeded random source
    // within the sound's variation; 0 when the mixer refused it.
    VoiceId Play(const SoundEffect& sound);
    void Stop(VoiceId id);
    // Loops `pattern` on the music bus. The loop already playing goes on undisturbed when it is
    // the same pattern; another one replaces it.
    void PlayMusic(const MusicPattern& pattern);
    void StopMusic();
    // The pattern looping now, or null.
    const MusicPattern* Music() const { return music_; }

    // The sound switch: off silences every bus (voices keep time, unheard).
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Focus loss: silence, and every voice waits where it is.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const;
    int PlayingCount() const;

    // Back end side: `frames` mono samples at kAudioSampleRate. Mix may run on another thread.
    void Mix(float* out, int frames);
    // Mixes `seconds` of samples (fractions of a sample carry to the next call) and hands them
    // to the output: the headless clock, once a frame.
    void Advance(double seconds);

private:
    static constexpr int kChunkFrames = 1024;

    void Report(std::string_view name, AudioBus bus, float pitch, bool looped, VoiceId id);

    AudioOutput* output_;
    AudioDevice* previous_;
    mutable std::mutex mutex_;  // the mixer, between the main thread and the audio thread
    AudioMixer mixer_;
    const MusicPattern* music_ = nullptr;
    VoiceId musicVoice_ = 0;
    bool enabled_ = true;
    bool paused_ = false;
    double owedFrames_ = 0;
    std::array<float, kChunkFrames> chunk_{};
};

}  // namespace platform
