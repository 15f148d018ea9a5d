// Note names to pitches, and the pattern's loop: every note of every track rendered with its
// instrument at its step, summed and wrapped into one buffer of the loop's length.
#include "platform/audio/music_pattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {
namespace {

// Takes authored note text through key numbers and hertz to mixed samples. ParseNote fills the
// notes, and Samples() calls RenderPattern on first use, which sizes the buffer from LoopSeconds,
// asks RenderSound for a tone at each note's Frequency and adds it in. The result stays in
// `rendered`, so later edits to the pattern are not heard while that buffer is held.
constexpr int kMidiA4 = 69;
constexpr float kHzA4 = 440.0f;
constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 8;

// Semitones of the natural notes above C.
int NaturalSemitone(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

}  // namespace

// Twelve keys double the pitch: C4 is 60, nine below A4, so 440 * 2^(-9/12) gives about 261.6 Hz.
// A rest has no pitch of its own, so test IsRest first.
float Note::Frequency() const {
    return kHzA4 * std::pow(2.0f, static_cast<float>(midi - kMidiA4) / 12.0f);
}

bool ParseNote(const std::string& text, Note& out, std::string& error) {
    if (text == "-") {
        out.midi = Note::kRest;
        return true;
    }
    auto fail = [&] {
        error = "\"" + text + "\" is no note: expected a letter A-G, an optional # or b and an " +
                "octave " + std::to_string(kLowestOctave) + "-" + std::to_string(kHighestOctave) +
                " (\"C4\", \"F#3\"), or \"-\" for a rest";
        return false;
    };
    // Comes before the indexing below, so empty text never reaches text[0].
    if (text.size() < 2 || text.size() > 3)
        return fail();
    const int natural = NaturalSemitone(static_cast<char>(std::toupper(text[0])));
    if (natural < 0)
        return fail();
    int accidental = 0;
    std::size_t at = 1;
    if (text.size() == 3) {
        if (text[1] == '#')
            accidental = 1;
        else if (text[1] == 'b')
            accidental = -1;
        else
            return fail();
        at = 2;
    }
    const char digit = text[at];
    if (digit < '0' + kLowestOctave || digit > '0' + kHighestOctave)
        return fail();
    // "F#3" gives 12 * 4 + 5 + 1 = 54. An accidental may cross the octave ("Cb4" is 59), but the
    // lowest result, "Cb0", is 11, so no pitch equals kRest.
    out.midi = 12 * (digit - '0' + 1) + natural + accidental;
    return true;
}

double MusicPattern::StepSeconds() const {
    // 120 beats of 2 steps make 240 steps a minute, 0.25 s each. A tempo of 0 or less yields 0,
    // hence an empty loop.
    const double stepsPerMinute = static_cast<double>(tempo) * std::max(1, stepsPerBeat);
    return stepsPerMinute > 0 ? 60.0 / stepsPerMinute : 0.0;
}

double MusicPattern::LoopSeconds() const {
    std::size_t steps = 0;
    for (const MusicTrack& track : tracks) steps = std::max(steps, track.notes.size());
    return StepSeconds() * static_cast<double>(steps);
}

SampleBuffer RenderPattern(const MusicPattern& pattern) {
    const auto length = static_cast<std::size_t>(pattern.LoopSeconds() * kAudioSampleRate);
    SampleBuffer loop(length, 0.0f);
    // The wrap below divides by `length`, so an empty loop must leave here.
    if (length == 0)
        return loop;
    const float volume = std::clamp(pattern.volume, 0.0f, 1.0f);
    for (const MusicTrack& track : pattern.tracks) {
        if (!track.instrument)
            continue;
        for (std::size_t step = 0; step < track.notes.size(); ++step) {
            const Note& note = track.notes[step];
            if (note.IsRest())
                continue;
            const SampleBuffer tone = RenderSound(*track.instrument, note.Frequency());
            // Computed from the step index rather than by adding up rounded steps, so rounding
            // can't drift.
            const auto start = static_cast<std::size_t>(static_cast<double>(step) *
                                                        pattern.StepSeconds() * kAudioSampleRate);
            for (std::size_t i = 0; i < tone.size(); ++i)
                loop[(start + i) % length] += tone[i] * track.volume * volume;
        }
    }
    // Clamped only once all tracks are summed, since overlapping tones can exceed 1 together.
    for (float& sample : loop) sample = std::clamp(sample, -1.0f, 1.0f);
    return loop;
}

std::shared_ptr<const SampleBuffer> MusicPattern::Samples() const {
    if (!rendered)
        rendered = std::make_shared<const SampleBuffer>(RenderPattern(*this));
    return rendered;
}

}  // namespace platform
