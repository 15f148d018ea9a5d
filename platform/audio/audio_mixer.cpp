// The mixer's voices: slot choice and stealing on play, and the per-sample sum with linear
// interpolation between samples (a pitch other than 1 reads between them).
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

// Plays sounds through a fixed array of voices and sums them into a mono buffer. Play finds a
// slot, free or stolen, and fills it; Mix then adds each playing voice to the output and moves it
// on until it ends or is stopped. Ids rather than slots identify voices, so an id held after its
// voice was stolen does not reach the new sound. The class does no locking, so callers on several
// threads must serialise access.
AudioMixer::AudioMixer(int voiceCapacity) : voices_(static_cast<std::size_t>(voiceCapacity)) {
    assert(voiceCapacity > 0 && "a mixer needs at least one voice");
}

float AudioMixer::Loudness(const Voice& voice) const {
    return voice.volume * BusVolume(voice.bus);
}

AudioMixer::Voice* AudioMixer::SlotFor(float loudness) {
    Voice* quietest = nullptr;
    for (Voice& voice : voices_) {
        // A free slot wins at once, even if a quiet voice was already noted as a candidate for
        // stealing.
        if (!voice.playing)
            return &voice;
        if (voice.loop)
            continue;
        if (quietest == nullptr || Loudness(voice) < Loudness(*quietest) ||
            (Loudness(voice) == Loudness(*quietest) && voice.started < quietest->started))
            quietest = &voice;
    }
    // Equal loudness still steals: against a quietest voice of 0.3, a new sound at 0.3 takes the
    // slot and one at 0.2 is refused. With looped voices in every slot there is no candidate at
    // all.
    if (quietest == nullptr || Loudness(*quietest) > loudness)
        return nullptr;
    return quietest;
}

VoiceId AudioMixer::Play(const VoiceStart& start) {
    if (!start.samples || start.samples->empty() || start.pitch <= 0)
        return 0;
    const float volume = std::max(0.0f, start.volume);
    Voice* slot = SlotFor(volume * BusVolume(start.bus));
    if (slot == nullptr)
        return 0;
    // Zero means no voice, so the counter skips it when the 32-bit value wraps round.
    if (++lastId_ == 0)
        ++lastId_;
    *slot = Voice{start.samples, 0.0,  volume,  start.pitch, start.bus,
                  start.loop,    true, lastId_, ++plays_};
    return lastId_;
}

void AudioMixer::Stop(VoiceId id) {
    for (Voice& voice : voices_) {
        // A playing voice has a non-zero id, so stopping 0 or an id already finished does nothing.
        if (voice.playing && voice.id == id)
            voice.playing = false;
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    return id != 0 && std::any_of(voices_.begin(), voices_.end(),
                                  [id](const Voice& v) { return v.playing && v.id == id; });
}

int AudioMixer::PlayingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    busVolumes_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

// Inputs: the voice's buffer, position and pitch; state: the position moves on by pitch per
// frame and wraps for a loop; output: the voice's share added to `out` (nothing when muted).
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const SampleBuffer& samples = *voice.samples;
    const auto size = static_cast<double>(samples.size());
    // A muted or silent voice skips the sum below but still moves on, so it is in the right place
    // when heard again.
    const float gain = muted_ ? 0.0f : Loudness(voice);
    for (int i = 0; i < frames; ++i) {
        if (gain > 0) {
            const auto at = static_cast<std::size_t>(voice.position);
            const auto frac = static_cast<float>(voice.position - static_cast<double>(at));
            // The last sample blends towards the first in a loop and holds its own value in a
            // one-shot, which avoids reading past the end. At position 2.25 with samples 0.4 and
            // 0.8, the result is 0.5 before gain.
            const std::size_t next = at + 1 < samples.size() ? at + 1 : (voice.loop ? 0 : at);
            out[i] += gain * (samples[at] + (samples[next] - samples[at]) * frac);
        }
        voice.position += voice.pitch;
        if (voice.position >= size) {
            if (!voice.loop) {
                voice.playing = false;
                return;
            }
            // The remainder keeps the overshoot, so the loop stays in time: 100.5 in a buffer of
            // 100 becomes 0.5. It also copes with a step longer than the whole buffer.
            voice.position = std::fmod(voice.position, size);
        }
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    // The buffer is already zeroed, so a pause gives silence and leaves positions untouched.
    if (paused_)
        return;
    for (Voice& voice : voices_) {
        if (voice.playing)
            MixVoice(voice, out, frames);
    }
    // Clipping waits until all voices are summed, so 0.8 + 0.7 - 0.6 gives 0.9 rather than 0.4.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
