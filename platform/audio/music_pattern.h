// Music as content: an authored pattern of note steps at a tempo, one track per instrument,
// each instrument a sound effect of the same synthesis. Rendered once to one seamless loop
// when a scene that plays it loads; the mixer plays that loop on the music bus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_effect.h"

namespace platform {

// One step of a track: a pitch authored as "C4", "F#3" or "Bb5" (A4 is 440 Hz), or "-" for
// a rest.
struct Note {
    static constexpr int kRest = -1;
    int midi = kRest;  // MIDI key number; C4 is 60

    bool IsRest() const { return midi == kRest; }
    float Frequency() const;
};

// Reads a note's text; false with `error` set when it is no note.
bool ParseNote(const std::string& text, Note& out, std::string& error);

struct MusicTrack {
    // Played at each note's pitch for its own envelope's length.
    std::shared_ptr<SoundEffect> instrument;
    std::vector<Note> notes;
    float volume = 1;
};

// sounds/*.json: {"type": "MusicPattern", "name": "run", "tempo": 120, "stepsPerBeat": 2,
//                 "tracks": [{"instrument": {"asset": "sounds/lead.json"}, "notes": [...]}]}
struct MusicPattern {
    std::string name;
    float tempo = 120;     // beats per minute
    int stepsPerBeat = 2;  // note steps in one beat
    std::vector<MusicTrack> tracks;
    float volume = 0.6f;

    // Seconds of one step, and of the loop: the longest track's steps.
    double StepSeconds() const;
    double LoopSeconds() const;

    // The loop, rendered on the first call and kept (see SoundEffect::Samples).
    std::shared_ptr<const SampleBuffer> Samples() const;

    // Not authored: the rendering Samples() keeps.
    mutable std::shared_ptr<const SampleBuffer> rendered;
};

// Renders one pass of the loop. A note that rings past the loop's end wraps to its start, so
// the loop repeats without a click or a gap.
SampleBuffer RenderPattern(const MusicPattern& pattern);

}  // namespace platform
