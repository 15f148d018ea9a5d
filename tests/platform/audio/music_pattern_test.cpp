// Music patterns: note texts, the loop's length, rests, the wrap of a ringing last note, and
// loading from sounds/ with its faults named by file and path.
#include "platform/audio/music_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/register_types.h"
#include "tests/fixtures/memory_content.h"

namespace {

using platform::kAudioSampleRate;
using platform::MusicPattern;
using platform::MusicTrack;
using platform::Note;
using platform::SampleBuffer;
using platform::SoundEffect;

// Checks music patterns from text to samples: note names are parsed to key numbers, key numbers
// give frequencies, and tracks of notes are rendered into one loop buffer. The rendering tests
// build patterns in code with a flat square instrument, so that loudness in a time window shows
// which notes sounded. The loading tests put JSON into an in-memory content source and read it
// through the asset library, which either yields a pattern or lists faults.
struct NoteCase {
    const char* text;
    int midi;
};

class NoteParseTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteParseTest, NamesMapToKeys) {
    Note note;
    std::string error;
    // The assertion ends the test on a refusal, so the key is compared only after a successful
    // parse.
    ASSERT_TRUE(platform::ParseNote(GetParam().text, note, error)) << error;
    EXPECT_EQ(note.midi, GetParam().midi);
}

// C0 is key 12 and each octave adds 12, so C4 is 12 + 48 = 60 and A4, nine keys higher, is 69. A
// sharp adds one and a flat takes one away: B3 is 59, so Bb3 is 58. Letters may be lower case, and
// a dash is a rest.
INSTANTIATE_TEST_SUITE_P(Notes, NoteParseTest,
                         ::testing::Values(NoteCase{"A4", 69}, NoteCase{"C4", 60},
                                           NoteCase{"C#4", 61}, NoteCase{"Bb3", 58},
                                           NoteCase{"e2", 40}, NoteCase{"C0", 12},
                                           NoteCase{"B8", 119}, NoteCase{"-", Note::kRest}));

class BadNoteTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadNoteTest, IsRefusedWithTheTextQuoted) {
    Note note;
    std::string error;
    EXPECT_FALSE(platform::ParseNote(GetParam(), note, error));
    // The quotes are part of the search, so the empty text must also appear in the message, as a
    // pair of quotes.
    EXPECT_NE(error.find(std::string("\"") + GetParam() + "\""), std::string::npos) << error;
}

// Covers a missing octave, a letter that is no note, an octave above 8, an unknown accidental, and
// extra characters after a complete note or rest.
INSTANTIATE_TEST_SUITE_P(Notes, BadNoteTest,
                         ::testing::Values("", "C", "H4", "C9", "Cx4", "C#", "C44", "--"));

// Each key multiplies the frequency by the twelfth root of 2. Key 81 is twelve above 69, hence
// 880, and key 60 is nine below, hence 440 times 2 to the power -9/12, about 261.626.
TEST(NoteTest, FrequencyDoublesEveryOctaveFromA440) {
    EXPECT_FLOAT_EQ((Note{69}).Frequency(), 440.0f);
    EXPECT_NEAR((Note{81}).Frequency(), 880.0f, 1e-3f);
    EXPECT_NEAR((Note{60}).Frequency(), 261.626f, 1e-2f);
}

// A square blip a quarter of a step long at 120 beats a minute, two steps a beat (0.25 s steps).
std::shared_ptr<SoundEffect> Blip(float seconds) {
    auto s = std::make_shared<SoundEffect>();
    s->name = "blip";
    s->waveform = platform::Waveform::Square;
    // With no attack or decay the sound is at full level for exactly its sustain time, so a
    // rendered peak equals the track's volume.
    s->attack = 0;
    s->sustain = seconds;
    s->decay = 0;
    s->volume = 1;
    return s;
}

// 120 beats a minute make a beat 0.5 s long, and two steps to the beat make each step 0.25 s.
MusicPattern Pattern(std::vector<MusicTrack> tracks) {
    MusicPattern p;
    p.tempo = 120;
    p.stepsPerBeat = 2;
    p.volume = 1;
    p.tracks = std::move(tracks);
    return p;
}

// Gives the largest absolute sample from the first time up to, but not including, the second. It
// stops at the end of the buffer and returns 0 for an empty range.
float PeakBetween(const SampleBuffer& s, double from, double to) {
    float peak = 0;
    for (auto i = static_cast<std::size_t>(from * kAudioSampleRate);
         i < static_cast<std::size_t>(to * kAudioSampleRate) && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(MusicPatternTest, TheLoopLastsTheLongestTracksSteps) {
    // The longer track has four steps of 0.25 s, so the loop is 1 s. Empty braces make a default
    // note, which is a rest.
    const MusicPattern p = Pattern({MusicTrack{Blip(0.05f), {Note{60}, Note{62}}, 1},
                                    MusicTrack{Blip(0.05f), {Note{48}, {}, {}, Note{50}}, 1}});
    EXPECT_DOUBLE_EQ(p.StepSeconds(), 0.25);
    EXPECT_DOUBLE_EQ(p.LoopSeconds(), 1.0);
    EXPECT_EQ(platform::RenderPattern(p).size(), static_cast<std::size_t>(kAudioSampleRate));
}

TEST(MusicPatternTest, NotesSoundAtTheirStepsAndRestsStaySilent) {
    // Notes start at 0 s and 0.5 s and last 0.05 s. The silent windows begin 0.01 s after each
    // note ends, to keep clear of rounding at the edge.
    const MusicPattern p = Pattern({MusicTrack{Blip(0.05f), {Note{60}, {}, Note{64}, {}}, 0.5f}});
    const SampleBuffer loop = platform::RenderPattern(p);
    EXPECT_NEAR(PeakBetween(loop, 0.0, 0.05), 0.5f, 1e-3f);
    EXPECT_EQ(PeakBetween(loop, 0.06, 0.5), 0.0f);
    EXPECT_NEAR(PeakBetween(loop, 0.5, 0.55), 0.5f, 1e-3f);
    EXPECT_EQ(PeakBetween(loop, 0.56, 1.0), 0.0f);
}

TEST(MusicPatternTest, ALastNoteRingingPastTheEndWrapsToTheStart) {
    // The last of two steps rings for 0.4 s: its tail sounds over the first 0.15 s.
    const MusicPattern p = Pattern({MusicTrack{Blip(0.4f), {{}, Note{60}}, 1}});
    const SampleBuffer loop = platform::RenderPattern(p);
    // The ringing tail must not lengthen the loop: two steps stay 0.5 s.
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(0.5 * kAudioSampleRate));
    EXPECT_GT(PeakBetween(loop, 0.0, 0.14), 0.9f);
    // The gap between the end of the wrapped tail at 0.15 s and the note's own start at 0.25 s
    // must remain silent.
    EXPECT_EQ(PeakBetween(loop, 0.16, 0.25), 0.0f);
}

TEST(MusicPatternTest, ATrackWithoutInstrumentOrStepsRendersNothing) {
    EXPECT_TRUE(platform::RenderPattern(Pattern({})).empty());
    // Steps count towards the length even without an instrument, so this gives 0.5 s of zeros,
    // whereas a pattern with no tracks has no length at all.
    const MusicPattern silent = Pattern({MusicTrack{nullptr, {Note{60}, Note{62}}, 1}});
    const SampleBuffer loop = platform::RenderPattern(silent);
    EXPECT_FALSE(loop.empty());
    EXPECT_TRUE(std::all_of(loop.begin(), loop.end(), [](float s) { return s == 0; }));
}

class MusicContentTest : public ::testing::Test, protected MemoryContent {
protected:
    // The audio types must be registered before anything is loaded, because the JSON names them in
    // its "type" field.
    MusicContentTest() { platform::RegisterAudioTypes(registry); }
};

TEST_F(MusicContentTest, APatternLoadsWithItsInstrumentFromSounds) {
    source.Set("sounds/lead.json",
               R"({"type": "SoundEffect", "name": "lead", "waveform": "Triangle",
                   "sustain": 0.1, "bus": "Music"})");
    // The instrument is a reference to the other file, so loading the song must also load the lead
    // sound.
    source.Set("sounds/song.json",
               R"({"type": "MusicPattern", "name": "song", "tempo": 90, "stepsPerBeat": 4,
                   "tracks": [{"instrument": {"asset": "sounds/lead.json"},
                               "notes": ["C4", "-", "Eb4"], "volume": 0.5}]})");
    const auto song = library.LoadAsset<MusicPattern>("sounds/song.json");
    // A failed load shows the library's first error, if there is one, in the test output.
    ASSERT_TRUE(song) << (library.Errors().empty() ? "" : library.Errors().front());
    ASSERT_EQ(song->tracks.size(), 1u);
    const MusicTrack& track = song->tracks[0];
    ASSERT_NE(track.instrument, nullptr);
    EXPECT_EQ(track.instrument->waveform, platform::Waveform::Triangle);
    EXPECT_EQ(track.instrument->bus, platform::AudioBus::Music);
    ASSERT_EQ(track.notes.size(), 3u);
    EXPECT_EQ(track.notes[0].midi, 60);
    EXPECT_TRUE(track.notes[1].IsRest());
    // E4 is 64 and the flat lowers it to 63.
    EXPECT_EQ(track.notes[2].midi, 63);
    EXPECT_FLOAT_EQ(track.volume, 0.5f);
}

struct FaultCase {
    const char* json;
    const char* fragment;  // part of the fault line after the file and path
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SoundFaultTest : public MusicContentTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SoundFaultTest, IsReportedWithFileAndPath) {
    source.Set("sounds/bad.json", GetParam().json);
    // The folder has no build list either; only the sound file's faults are looked at.
    std::vector<std::string> faults;
    for (const std::string& line : library.Validate()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (line.rfind("sounds/bad.json: ", 0) == 0)
            faults.push_back(line);
    }
    // Each broken file must yield a single line, so one mistake may not set off further reports.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(GetParam().fragment), std::string::npos) << faults[0];
}

// The faults are unknown enum names, a text where a number belongs, an unknown field, a bad note
// and a reference to a missing asset. List positions in a path count from 0, so the second note of
// the first track is "/tracks/0/notes/1".
INSTANTIATE_TEST_SUITE_P(
    Faults, SoundFaultTest,
    ::testing::Values(FaultCase{R"({"type": "SoundEffect", "waveform": "Organ"})", "/waveform"},
                      FaultCase{R"({"type": "SoundEffect", "bus": "Voice"})", "/bus"},
                      FaultCase{R"({"type": "SoundEffect", "attack": "fast"})", "/attack"},
                      FaultCase{R"({"type": "SoundEffect", "reverb": 1})", "reverb"},
                      FaultCase{R"({"type": "MusicPattern", "tracks": [{"notes": ["C4", "H2"]}]})",
                                "/tracks/0/notes/1"},
                      FaultCase{R"({"type": "MusicPattern", "tracks": [{"instrument": {"asset":
                  "sounds/none.json"}}]})",
                                "/tracks/0/instrument"}));

}  // namespace
