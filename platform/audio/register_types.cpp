// The audio types under their plain names: "SoundEffect" and "MusicPattern" records of
// content/sounds/, the "Waveform" and "AudioBus" enums, "MusicTrack" and the "Note" text value.
#include "platform/audio/register_types.h"

#include <string>

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"
#include "platform/content/registry.h"

namespace platform {

// Ties the names used in content JSON to the C++ enums, records and members they fill. Each call
// on the registry describes one type, and the chained Field calls pair a JSON key with a member
// pointer, so renaming a key here changes what authored files must say. The `rendered` members are
// left out on purpose, being caches that Samples() fills.
void RegisterAudioTypes(TypeRegistry& r) {
    r.Enum<Waveform>("Waveform", {{"Square", Waveform::Square},
                                  {"Sawtooth", Waveform::Sawtooth},
                                  {"Sine", Waveform::Sine},
                                  {"Triangle", Waveform::Triangle},
                                  {"Noise", Waveform::Noise}});
    r.Enum<AudioBus>("AudioBus", {{"Effects", AudioBus::Effects},
                                  {"Music", AudioBus::Music},
                                  {"Interface", AudioBus::Interface}});
    // A note is decoded from its text alone, so the content source goes unused and ParseNote's
    // error text is passed on as it is.
    r.Value<Note>("Note", [](const std::string& text, const ContentSource&, Note& out,
                             std::string& error) { return ParseNote(text, out, error); });
    r.Asset<SoundEffect>("SoundEffect")
        .Field("name", &SoundEffect::name)
        .Field("bus", &SoundEffect::bus)
        .Field("waveform", &SoundEffect::waveform)
        .Field("frequency", &SoundEffect::frequency)
        .Field("frequencySlide", &SoundEffect::frequencySlide)
        .Field("vibratoDepth", &SoundEffect::vibratoDepth)
        .Field("vibratoSpeed", &SoundEffect::vibratoSpeed)
        .Field("attack", &SoundEffect::attack)
        .Field("sustain", &SoundEffect::sustain)
        .Field("decay", &SoundEffect::decay)
        .Field("noise", &SoundEffect::noise)
        .Field("lowPassCutoff", &SoundEffect::lowPassCutoff)
        .Field("volume", &SoundEffect::volume)
        .Field("pitchVariation", &SoundEffect::pitchVariation);
    // A plain struct rather than an asset: a track is written inside its pattern and has no file
    // of its own, while its instrument is a reference to one.
    r.Struct<MusicTrack>("MusicTrack")
        .Field("instrument", &MusicTrack::instrument)
        .Field("notes", &MusicTrack::notes)
        .Field("volume", &MusicTrack::volume);
    r.Asset<MusicPattern>("MusicPattern")
        .Field("name", &MusicPattern::name)
        .Field("tempo", &MusicPattern::tempo)
        .Field("stepsPerBeat", &MusicPattern::stepsPerBeat)
        .Field("tracks", &MusicPattern::tracks)
        .Field("volume", &MusicPattern::volume);
}

}  // namespace platform
