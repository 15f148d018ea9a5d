// AudioDevice: the current-device slot, the plays with their pitch draw and report, the music
// loop and the headless clock that mixes a frame's worth of samples at a time.
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace platform {
namespace {
// Routes game-side sound calls into one mixer and reports each play to an optional output. Devices
// form a chain through this slot: construction saves the previous device and destruction puts it
// back. Calls that touch the mixer take the device's mutex, because mixing may run on another
// thread. Samples leave either through Mix, called directly by a back end, or through Advance,
// which calls Mix itself in chunks.
AudioDevice* g_current = nullptr;

double Now() {
    return Engine::HasCurrent() ? Engine::Current().time() : 0.0;
}
}  // namespace

AudioDevice::AudioDevice(AudioOutput* output, int voiceCapacity)
    : output_(output), previous_(g_current), mixer_(voiceCapacity) {
    g_current = this;
}

// Restores whatever was current at construction, so nested devices must be destroyed in reverse
// order of creation.
AudioDevice::~AudioDevice() {
    g_current = previous_;
}

AudioDevice* AudioDevice::Current() {
    return g_current;
}

void AudioDevice::Report(std::string_view name, AudioBus bus, float pitch, bool looped,
                         VoiceId id) {
    if (output_ != nullptr)
        output_->Played(
            AudioPlayback{name, bus, Now(), pitch, looped, id != 0, enabled_ && !paused_});
}

VoiceId AudioDevice::Play(const SoundEffect& sound) {
    // The cap of 0.5 keeps the pitch at 0.5 or above, as the mixer refuses a pitch of zero or
    // less. A variation of 0.1 draws from 0.9 to 1.1; with no variation or no engine, no random
    // number is drawn.
    const float variation = std::clamp(sound.pitchVariation, 0.0f, 0.5f);
    const float pitch =
        variation > 0 && Engine::HasCurrent() ? 1.0f + Random::Range(-variation, variation) : 1.0f;
    VoiceId id = 0;
    {
        // The lock ends before Report runs, so an output that calls back into the device does not
        // deadlock on this non-recursive mutex.
        std::lock_guard lock(mutex_);
        id = mixer_.Play(VoiceStart{sound.Samples(), sound.bus, 1.0f, pitch, false});
    }
    Report(sound.name, sound.bus, pitch, false, id);
    return id;
}

void AudioDevice::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(id);
}

void AudioDevice::PlayMusic(const MusicPattern& pattern) {
    {
        std::lock_guard lock(mutex_);
        // Patterns are compared by address, and the pointer is kept, so a pattern must outlive its
        // use as the current music. The voice check lets the same pattern start again if its voice
        // is no longer playing.
        if (music_ == &pattern && mixer_.IsPlaying(musicVoice_))
            return;
        // Stopping the old loop first frees its slot for the new one; looped voices cannot be
        // stolen.
        mixer_.Stop(musicVoice_);
        musicVoice_ = mixer_.Play(VoiceStart{pattern.Samples(), AudioBus::Music, 1.0f, 1.0f, true});
        music_ = musicVoice_ != 0 ? &pattern : nullptr;
    }
    Report(pattern.name, AudioBus::Music, 1.0f, true, musicVoice_);
}

void AudioDevice::StopMusic() {
    std::lock_guard lock(mutex_);
    mixer_.Stop(musicVoice_);
    musicVoice_ = 0;
    music_ = nullptr;
}

void AudioDevice::SetEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    // The flag is kept here for reports and, inverted, in the mixer for the sound itself; both
    // change under one lock.
    mixer_.SetMuted(!enabled);
}

void AudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    mixer_.SetPaused(paused);
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetBusVolume(bus, volume);
}

float AudioDevice::BusVolume(AudioBus bus) const {
    std::lock_guard lock(mutex_);
    return mixer_.BusVolume(bus);
}

int AudioDevice::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return mixer_.PlayingCount();
}

void AudioDevice::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    mixer_.Mix(out, frames);
}

void AudioDevice::Advance(double seconds) {
    // Negative time counts as zero. The fraction left after flooring stays owed: 2500.75 frames
    // mixes 2500 and carries 0.75, so rounding does not make the sound drift from the clock.
    owedFrames_ += std::max(0.0, seconds) * kAudioSampleRate;
    auto frames = static_cast<int>(std::floor(owedFrames_));
    owedFrames_ -= frames;
    // The buffer has a fixed size, so 2500 frames go out as 1024, 1024 and 452.
    while (frames > 0) {
        const int chunk = std::min(frames, kChunkFrames);
        Mix(chunk_.data(), chunk);
        if (output_ != nullptr)
            output_->Wrote(chunk_.data(), chunk);
        frames -= chunk;
    }
}

}  // namespace platform
