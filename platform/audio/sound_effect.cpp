// Synthesis of a sound effect: one oscillator whose frequency slides and wobbles, a noise mix,
// a linear attack-sustain-decay envelope and a one-pole low-pass, sample by sample.
#include "platform/audio/sound_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Below this a sliding tone would stall or run backwards; it stays a low rumble instead.
constexpr double kLowestFrequency = 20.0;

// A small xorshift source: the same sound renders to the same samples on every run, and the
// game's seeded random sequence is left alone.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// The oscillator's value at `phase` (cycles, 0..1). Noise holds one random value per cycle,
// so its pitch still follows the frequency.
float Wave(Waveform waveform, double phase, float heldNoise) {
    switch (waveform) {
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Sawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Noise:
            return heldNoise;
    }
    return 0;
}

// Level 0..1 at `t` seconds: a rise over the attack, full over the sustain, a fall over decay.
float Envelope(double t, double attack, double sustain, double decay) {
    if (t < attack)
        return static_cast<float>(t / attack);
    if (t < attack + sustain)
        return 1.0f;
    if (decay <= 0)
        return 0.0f;
    return static_cast<float>(std::max(0.0, 1.0 - (t - attack - sustain) / decay));
}

}  // namespace

double SoundSeconds(const SoundEffect& sound) {
    return std::max(0.0f, sound.attack) + std::max(0.0f, sound.sustain) +
           std::max(0.0f, sound.decay);
}

SampleBuffer RenderSound(const SoundEffect& sound, float frequency) {
    const double attack = std::max(0.0f, sound.attack);
    const double sustain = std::max(0.0f, sound.sustain);
    const double decay = std::max(0.0f, sound.decay);
    const auto count = static_cast<std::size_t>(SoundSeconds(sound) * kAudioSampleRate);
    const float noiseShare = std::clamp(sound.noise, 0.0f, 1.0f);
    const float volume = std::clamp(sound.volume, 0.0f, 1.0f);
    // One-pole low-pass: y += a * (x - y), with a from the cutoff (1 passes everything).
    const double alpha = sound.lowPassCutoff > 0
                             ? 1.0 - std::exp(-kTwoPi * sound.lowPassCutoff / kAudioSampleRate)
                             : 1.0;

    NoiseSource noise(static_cast<std::uint32_t>(std::hash<std::string>{}(sound.name)));
    SampleBuffer out(count);
    double phase = 0;
    float held = noise.Next();
    double filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        const double vibrato = 1.0 + sound.vibratoDepth * std::sin(kTwoPi * sound.vibratoSpeed * t);
        const double hz = std::max(kLowestFrequency, (frequency + sound.frequencySlide * t)) *
                          std::max(0.0, vibrato);
        const float tone = Wave(sound.waveform, phase, held);
        const float raw = (1.0f - noiseShare) * tone + noiseShare * noise.Next();
        filtered += alpha * (raw - filtered);
        const float level = Envelope(t, attack, sustain, decay) * volume;
        out[i] = std::clamp(static_cast<float>(filtered) * level, -1.0f, 1.0f);
        phase += hz / kAudioSampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Next();
        }
    }
    return out;
}

std::shared_ptr<const SampleBuffer> SoundEffect::Samples() const {
    if (!rendered)
        rendered = std::make_shared<const SampleBuffer>(RenderSound(*this, frequency));
    return rendered;
}

}  // namespace platform
