// The audio types under their plain names: "SoundEffect" and "MusicPattern" records of
// content/sounds/, the "Waveform" and "AudioBus" enums, "MusicTrack" and the "Note" text value.
#include "platform/audio/register_types.h"

#include <string>

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"
#include "platform/content/registry.h"

namespace platform {

// Describes sounds and music to the content registry: enum names, the text form of a note, and the
// fields of each record with their limits. SoundEffect and MusicPattern are files of their own,
// while a MusicTrack is written inside its pattern and points at a SoundEffect as its instrument.
// The limits bound how much rendering one file can ask for.
void RegisterAudioTypes(TypeRegistry& r) {
    r.Enum<Waveform>("Waveform", {{"Square", Waveform::Square},
                                  {"Sawtooth", Waveform::Sawtooth},
                                  {"Sine", Waveform::Sine},
                                  {"Triangle", Waveform::Triangle},
                                  {"Noise", Waveform::Noise}});
    // The mixer indexes its volume array by this enum's value, so a new bus also needs a larger
    // kAudioBusCount and a starting volume there.
    r.Enum<AudioBus>("AudioBus", {{"Effects", AudioBus::Effects},
                                  {"Music", AudioBus::Music},
                                  {"Interface", AudioBus::Interface}});
    r.Value<Note>("Note", [](const std::string& text, const ContentSource&, Note& out,
                             std::string& error) { return ParseNote(text, out, error); });
    // Attack, sustain and decay carry a cost because their sum sets the buffer's size. With 4-byte
    // floats a second takes 44100 * 4 = 176400 bytes, so three parts of 10 seconds reach 5292000
    // bytes.
    r.Asset<SoundEffect>("SoundEffect")
        .Field("name", &SoundEffect::name)
        .Field("bus", &SoundEffect::bus)
        .Field("waveform", &SoundEffect::waveform)
        .Field("frequency", &SoundEffect::frequency, field::Positive(20000))
        .Field("frequencySlide", &SoundEffect::frequencySlide, field::Range(-20000, 20000))
        .Field("vibratoDepth", &SoundEffect::vibratoDepth, field::Range(0, 1))
        .Field("vibratoSpeed", &SoundEffect::vibratoSpeed, field::Range(0, 100))
        .Field("attack", &SoundEffect::attack,
               field::Range(0, 10).Costs(kAudioSampleRate * sizeof(float)))
        .Field("sustain", &SoundEffect::sustain,
               field::Range(0, 10).Costs(kAudioSampleRate * sizeof(float)))
        .Field("decay", &SoundEffect::decay,
               field::Range(0, 10).Costs(kAudioSampleRate * sizeof(float)))
        .Field("noise", &SoundEffect::noise, field::Range(0, 1))
        .Field("lowPassCutoff", &SoundEffect::lowPassCutoff, field::Range(0, 20000))
        .Field("volume", &SoundEffect::volume, field::Range(0, 1))
        .Field("pitchVariation", &SoundEffect::pitchVariation, field::Range(0, 1));
    r.Struct<MusicTrack>("MusicTrack")
        .Field("instrument", &MusicTrack::instrument)
        .Field("notes", &MusicTrack::notes, field::Entries(1, 1024))
        .Field("volume", &MusicTrack::volume, field::Range(0, 1));
    // Tempo and steps per beat must be above zero for a step to have a finite length: 120 beats a
    // minute with 2 steps a beat gives 60 / 120 / 2 = 0.25 seconds.
    r.Asset<MusicPattern>("MusicPattern")
        .Field("name", &MusicPattern::name)
        .Field("tempo", &MusicPattern::tempo, field::Positive(400))
        .Field("stepsPerBeat", &MusicPattern::stepsPerBeat, field::Range(1, 16))
        .Field("tracks", &MusicPattern::tracks, field::Entries(1, 16))
        .Field("volume", &MusicPattern::volume, field::Range(0, 1));
}

}  // namespace platform
