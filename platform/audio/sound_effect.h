// A sound effect as content: one data asset of synthesis parameters (waveform, envelope,
// frequency slide, vibrato, noise, low-pass filter) that is rendered to samples once, when a
// scene that plays it loads, never while mixing. Leans on nothing but the standard library.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Every sound is mono at this rate, from synthesis to the back end.
inline constexpr int kAudioSampleRate = 44100;

enum class Waveform { Square, Sawtooth, Sine, Triangle, Noise };

// The mix groups, each with its own volume: effects of the world, the music loop and the
// interface's clicks.
enum class AudioBus { Effects, Music, Interface };
inline constexpr int kAudioBusCount = 3;

// Rendered samples in [-1, 1], shared by every voice that plays them.
using SampleBuffer = std::vector<float>;

// sounds/*.json: {"type": "SoundEffect", "name": "coin", "waveform": "Square", ...}
struct SoundEffect {
    std::string name;
    AudioBus bus = AudioBus::Effects;
    Waveform waveform = Waveform::Square;
    float frequency = 440;     // Hz at the start
    float frequencySlide = 0;  // Hz per second, added over the sound's length
    float vibratoDepth = 0;    // share of the frequency the vibrato swings by
    float vibratoSpeed = 0;    // vibrato cycles per second
    float attack = 0.01f;      // seconds of fade-in
    float sustain = 0.1f;      // seconds at full level
    float decay = 0.1f;        // seconds of fade-out
    float noise = 0;           // share of white noise mixed into the wave, 0..1
    float lowPassCutoff = 0;   // Hz of a one-pole low-pass; 0 leaves the sound unfiltered
    float volume = 0.5f;       // 0..1
    float pitchVariation = 0;  // each play's pitch lies within 1 +- this share

    // The samples at the authored frequency, rendered on the first call and kept: records are
    // shared by every scene, so the rendering happens once per loaded file.
    std::shared_ptr<const SampleBuffer> Samples() const;

    // Not authored: the rendering Samples() keeps.
    mutable std::shared_ptr<const SampleBuffer> rendered;
};

// The sound's length in seconds: attack + sustain + decay, negative parts counted as 0.
double SoundSeconds(const SoundEffect& sound);

// Renders `sound` with its start frequency replaced by `frequency` (music notes play an
// instrument at their own pitch). Deterministic: the noise source is seeded by the sound.
SampleBuffer RenderSound(const SoundEffect& sound, float frequency);

}  // namespace platform
