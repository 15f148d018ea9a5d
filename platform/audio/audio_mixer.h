// The mixer: a fixed set of voices (one-shot and looped) summed into mono samples, with a volume
// per bus, a mute (the sound switch) and a pause (focus loss). Play and Stop run on the main
// thread; Mix runs wherever the back end asks for samples and never allocates or frees memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sound_effect.h"

namespace platform {

// 0 is no voice: a play the mixer refused.
using VoiceId = std::uint32_t;

struct VoiceStart {
    std::shared_ptr<const SampleBuffer> samples;
    AudioBus bus = AudioBus::Effects;
    float volume = 1;
    float pitch = 1;  // playback rate: 1.1 plays a tenth higher and shorter
    bool loop = false;
};

class AudioMixer {
public:
    static constexpr int kDefaultVoiceCapacity = 16;

    explicit AudioMixer(int voiceCapacity = kDefaultVoiceCapacity);

    // Starts a voice. With every voice busy, the quietest one-shot voice (volume times its
    // bus volume; the oldest among equals) is stolen, unless the new sound is quieter still:
    // then the new sound is refused (0). Looped voices (the music) are never stolen.
    VoiceId Play(const VoiceStart& start);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    int PlayingCount() const;
    int Capacity() const { return static_cast<int>(voices_.size()); }

    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return busVolumes_[static_cast<int>(bus)]; }
    // Muted: voices go on playing in time, unheard.
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // Paused: silence, and every voice holds its place until play resumes.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // Writes `frames` mono samples (clipped to [-1, 1]) over `out` and moves every voice on.
    void Mix(float* out, int frames);

private:
    struct Voice {
        // A finished voice keeps its buffer until its slot is reused by Play on the main
        // thread, so the mixing side never frees memory.
        std::shared_ptr<const SampleBuffer> samples;
        double position = 0;
        float volume = 0;
        float pitch = 1;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool playing = false;
        VoiceId id = 0;
        std::uint64_t started = 0;  // play order, for stealing the oldest among equals
    };

    float Loudness(const Voice& voice) const;
    Voice* SlotFor(float loudness);
    void MixVoice(Voice& voice, float* out, int frames) const;

    std::vector<Voice> voices_;
    std::array<float, kAudioBusCount> busVolumes_{1, 1, 1};
    bool muted_ = false;
    bool paused_ = false;
    VoiceId lastId_ = 0;
    std::uint64_t plays_ = 0;
};

}  // namespace platform
