// A designer's tuning mistakes in the shipped content, each made on a copy of one file: every
// one is reported by the loader's check (or the level-list check) in exactly one root-cause
// line naming the file and the JSON path; lines that only say a file using it "has faults"
// follow. Also: control characters in a key cannot split a fault line, and an override that
// leaves out a door's value is warned about.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/level_lists.h"
#include "app/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"

namespace wingrun {
namespace {

using Json = nlohmann::json;

// The shipped folder with some files replaced or added.
class OverlaySource final : public platform::ContentSource {
public:
    // Keeps a reference to `base`, not a copy, so the base source has to outlive the overlay. Both
    // tests meet this: one uses the fixture's member, the other a local declared earlier.
    explicit OverlaySource(const platform::DiskContentSource& base) : base_(base) {}
    // The text stands for the whole file, not a patch, and a second call for the same path
    // replaces the first.
    void Set(const std::string& path, std::string text) { files_[path] = std::move(text); }

    // An overlaid path hides the file on disk completely; any other path gets whatever the base
    // answers, a failed read included.
    std::optional<std::string> Read(const std::string& path) const override {
        auto it = files_.find(path);
        return it != files_.end() ? std::optional<std::string>(it->second) : base_.Read(path);
    }
    // Each overlaid file has the stamp 1, whatever its text, so setting a path twice does not
    // change its stamp. The tests therefore put their files in place before they build a library.
    std::optional<std::uint64_t> Stamp(const std::string& path) const override {
        return files_.count(path) > 0 ? std::optional<std::uint64_t>(1) : base_.Stamp(path);
    }
    // Added files such as levels/level_16.json are not in the base's list, so they are appended
    // here; a replaced file is already there and must not appear twice. Sorting afterwards moves
    // the appended paths from the end to their place by name.
    std::vector<std::string> List() const override {
        std::vector<std::string> out = base_.List();
        for (const auto& [path, text] : files_) {
            if (std::find(out.begin(), out.end(), path) == out.end())
                out.push_back(path);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    const platform::DiskContentSource& base_;
    std::map<std::string, std::string> files_;
};

// One row of the table. The pointers refer to string literals, so rows can be copied into the test
// parameter freely. An empty `pointer` makes `value` the text of the whole file; otherwise `value`
// is parsed and put at `pointer` in the shipped file.
struct Mistake {
    const char* what;
    const char* file;
    // Written as a JSON Pointer: `~1` is a slash inside a key, so `rate~1door` is the key
    // "rate/door", and a final `-` appends to an array. The level listed twice is appended this
    // way and is reported at index 10, so the shipped list has ten entries, 0 to 9.
    const char* pointer;   // where in the file the value goes ("" for a new file)
    const char* value;     // JSON
    // Matched as a prefix of the reported line, so a row may stop early, as some colour rows do
    // before the "got" part.
    const char* expected;  // the root-cause line
};

// Indexes such as /objects/5 and /children/6 are positions in the shipped files, so reordering
// those files means updating the rows. The kind of number shows in the message: 1e9 parses as
// floating point and is reported as 1000000000.0, while 2000000000 stays an integer. In the budget
// row every repeated child asks for 200 pieces, and child 81, the 82nd, is the one that passes the
// limit.
const Mistake kMistakes[] = {
    {"a level that is not listed", "levels/level_16.json", "",
     R"({"type": "GameData.LevelType1", "levelIndex": 2})",
     "levels/level_16.json: /: not listed in allLevels or repeatLevels of scenes/Game.json"},
    {"a levelIndex with no template", "levels/level_15.json", "/levelIndex", "15",
     "levels/level_15.json: /levelIndex: 15 has no template (GameManager levels in "
     "scenes/Game.json has 15)"},
    {"a level listed twice", "scenes/Game.json", "/objects/5/components/1/allLevels/-",
     R"({"asset": "levels/level_03.json"})",
     "scenes/Game.json: /objects/5/components/1/allLevels/10: levels/level_03.json is listed "
     "twice (first at /objects/5/components/1/allLevels/2)"},
    {"a colour in 0-255", "materials/scenery/grass.json", "/color", "[111, 191, 90]",
     "materials/scenery/grass.json: /color: expected a colour's channels from 0 to 1, got "
     "[111,191,90]"},
    {"a colour above 1", "materials/scenery/sand.json", "/color", "[2, 0, 0]",
     "materials/scenery/sand.json: /color: expected a colour's channels from 0 to 1"},
    {"a negative colour", "materials/scenery/snow.json", "/color", "[0.5, -0.2, 0.5]",
     "materials/scenery/snow.json: /color: expected a colour's channels from 0 to 1"},
    {"an end-road colour of 1.5", "prefabs/endgame/end_road.json", "/components/0/colorList/0",
     "[1.5, 0.5, 0.5]",
     "prefabs/endgame/end_road.json: /components/0/colorList/0: expected a colour's channels "
     "from 0 to 1"},
    {"a negative price", "data/upgrades/2_income.json", "/_initialPrice", "-5",
     "data/upgrades/2_income.json: /_initialPrice: expected _initialPrice from 0 to 1000000000, "
     "got -5"},
    {"_maxLevel 0", "data/upgrades/2_income.json", "/_maxLevel", "0",
     "data/upgrades/2_income.json: /_maxLevel: expected _maxLevel from 1 to 1000, got 0"},
    {"a door band dividing by zero", "data/track/door_tuning.json", "/gainBands/1/divisor", "0",
     "data/track/door_tuning.json: /gainBands/1/divisor: expected divisor above 0, at most "
     "1000000, got 0"},
    {"rocks toughened by 500 a level", "data/track/door_tuning.json", "/toughenMax", "500",
     "data/track/door_tuning.json: /toughenMax: expected toughenMax from 0 to 100, got 500"},
    {"a flag roll thickest where it is unscaled", "data/track/roll_flag_tuning.json",
     "/thickestHealth", "20",
     "data/track/roll_flag_tuning.json: /thickestHealth: expected thickestHealth above 100, at "
     "most 100000, got 20"},
    {"a flag corner travelling twice the width", "data/track/roll_flag_tuning.json",
     "/cornerTravel", "2",
     "data/track/roll_flag_tuning.json: /cornerTravel: expected cornerTravel from 0 to 1, got 2"},
    {"a runner that never moves", "data/movement_data.json", "/movementSpeed", "0",
     "data/movement_data.json: /movementSpeed: expected movementSpeed above 0, at most 100, got "
     "0"},
    {"a piece behind the start", "prefabs/levels/track_01.json", "/children/6/position/2", "-3",
     "prefabs/levels/track_01.json: /children/6/position/2: Doors4 at z -3 stands behind the "
     "start"},
    {"a door value of 1e9", "prefabs/levels/track_01.json",
     "/children/6/overrides/rate~1door/components/DoorType1Controller/mainValue", "1e9",
     "prefabs/levels/track_01.json: "
     "/children/6/overrides/rate~1door/components/DoorType1Controller/mainValue: expected "
     "mainValue from -1000 to 1000, got 1000000000.0"},
    {"a sound sustained 1e9 s", "sounds/coin_test.json", "",
     R"({"type": "SoundEffect", "name": "x", "sustain": 1e9})",
     "sounds/coin_test.json: /sustain: expected sustain from 0 to 10, got 1000000000.0"},
    {"a sound sustained 100000 s", "sounds/hit.json", "/sustain", "100000",
     "sounds/hit.json: /sustain: expected sustain from 0 to 10, got 100000"},
    {"a spawnCount of 2e9", "prefabs/levels/track_01.json", "/children/4/components/0/spawnCount",
     "2000000000",
     "prefabs/levels/track_01.json: /children/4/components/0/spawnCount: expected spawnCount "
     "from 0 to 200, got 2000000000"},
    {"a level over the memory budget", "prefabs/budget_test.json", "",
     R"({"children": [)"
     R"({"components": [{"type": "CollectableCreator", "spawnCount": 200}]},)"
     "REPEAT"
     R"({"components": []}]})",
     "prefabs/budget_test.json: /children/81/components/0/spawnCount: this value takes the file "
     "past its memory budget of 64 MiB"},
    {"a mesh outside the content folder", "prefabs/track/wall.json",
     "/children/0/children/0/components/0/sharedMesh", R"("../../outside.obj")",
     "prefabs/track/wall.json: /children/0/children/0/components/0/sharedMesh: "
     "\"../../outside.obj\" is "
     "not a content path"},
    {"an absolute mesh path", "prefabs/track/wall.json",
     "/children/0/children/0/components/0/sharedMesh", R"("/etc/outside.obj")",
     "prefabs/track/wall.json: /children/0/children/0/components/0/sharedMesh: "
     "\"/etc/outside.obj\" is not "
     "a content path"},
    {"a texture outside the content folder", "materials/barrier_bar.json", "/mainTexture",
     R"("../textures/x.png")",
     "materials/barrier_bar.json: /mainTexture: \"../textures/x.png\" is not a content path"},
    {"a missing texture", "materials/barrier_bar.json", "/mainTexture", R"("textures/nothing.png")",
     "materials/barrier_bar.json: /mainTexture: file \"textures/nothing.png\" not found"},
    {"a font outside the content folder", "prefabs/ui/pause_overlay.json",
     "/children/0/children/0/children/1/components/1/font", R"("/usr/share/fonts/x.ttf")",
     "prefabs/ui/pause_overlay.json: /children/0/children/0/children/1/components/1/font: "
     "\"/usr/share/fonts/x.ttf\" is not a content path"},
    {"a type name with a newline", "sounds/forged.json", "",
     "{\"type\": \"SoundEffect\\nsounds/ok.json: /: fine\"}",
     "sounds/forged.json: /type: unknown data asset type \"SoundEffect\\nsounds/ok.json: /: "
     "fine\""},
};

// GoogleTest builds a new fixture for each row, so no row sees another's registry or overlay.
class ContentMistakesTest : public ::testing::TestWithParam<Mistake> {
protected:
    ContentMistakesTest() { RegisterAllTypes(registry_); }

    platform::TypeRegistry registry_;
    platform::DiskContentSource shipped_{WINGRUN_SOURCE_CONTENT};
};

// A value whose object before "REPEAT" stands 100 times (a file of many spawners).
std::string Repeated(const std::string& value) {
    // Rows without the marker pass through unchanged, which lets the test call this for every new
    // file.
    const std::size_t at = value.find("REPEAT");
    if (at == std::string::npos)
        return value;
    // The copied part begins right after the first `[` in the text, so the object to repeat must
    // be the first element of the first array.
    const std::size_t start = value.find('[') + 1;
    std::string out = value.substr(0, start);
    // Each copy includes the comma after the object. `{"children": [A,REPEATB]}` becomes the
    // opening, then `A,` 100 times, then `B]}`; the last element B is needed so that the array
    // does not end in a comma.
    for (int i = 0; i < 100; ++i) out += value.substr(start, at - start);
    // 6 is the length of "REPEAT", which is dropped from the result.
    return out + value.substr(at + 6);
}

bool SaysOnlyThatAUsedFileHasFaults(const std::string& line) {
    const std::string end = "\" has faults";
    // The size test comes first because the subtraction is unsigned: on a shorter line it would
    // wrap and `compare` would throw.
    return line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
}

TEST_P(ContentMistakesTest, IsOneRootCauseLineBeforeItsFollowOns) {
    const Mistake& m = GetParam();
    OverlaySource source(shipped_);
    // A row that edits a file needs that file in the shipped folder, as the result of the read is
    // dereferenced directly. New files are parsed too, so their text must be valid JSON once
    // repeated.
    Json doc = Json::parse(m.pointer[0] == '\0' ? Repeated(m.value) : *shipped_.Read(m.file));
    // Indexing a mutable document creates a missing member instead of failing, so a mistyped
    // pointer adds a new key and leaves the intended value untouched.
    if (m.pointer[0] != '\0')
        doc[Json::json_pointer(m.pointer)] = Json::parse(m.value);
    source.Set(m.file, doc.dump());
    platform::ContentLibrary library(registry_, source);
    std::vector<std::string> lines = library.Validate();
    // Level-list lines go after the loader's. A mistake found only by this check can therefore be
    // the first line only if the loader reported nothing.
    for (std::string& line : CheckLevelLists(source)) lines.push_back(std::move(line));

    std::vector<std::string> roots;
    for (const std::string& line : lines) {
        // Applies to follow-on lines as well. In the forged type name the JSON escape becomes a
        // real newline when parsed, and the expected line shows it as a backslash and an n again.
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << line;
        if (!SaysOnlyThatAUsedFileHasFaults(line))
            roots.push_back(line);
    }
    // Stops the test here on a wrong count, since the next checks read `roots[0]`.
    ASSERT_EQ(roots.size(), 1u) << m.what << ":\n" << testing::PrintToString(roots);
    // `rfind` with position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(roots[0].rfind(m.expected, 0), 0u) << m.what << ":\n" << roots[0];
    EXPECT_EQ(lines.front(), roots[0]) << m.what << ": the root cause comes first";
}

// Test names end in the row's index in the table, so the failure messages print `what` to identify
// the row.
INSTANTIATE_TEST_SUITE_P(Shipped, ContentMistakesTest, ::testing::ValuesIn(kMistakes));

TEST(ContentOverrideWarningTest, ADoorOverrideWithoutItsValueIsWarnedAboutOnce) {
    platform::TypeRegistry registry;
    RegisterAllTypes(registry);
    const platform::DiskContentSource shipped(WINGRUN_SOURCE_CONTENT);
    platform::ContentLibrary clean(registry, shipped);
    // With the shipped folder alone giving neither fault nor warning, the single warning further
    // down can only come from the erased value.
    EXPECT_TRUE(clean.Validate().empty());
    EXPECT_TRUE(clean.Warnings().empty()) << testing::PrintToString(clean.Warnings());

    OverlaySource source(shipped);
    Json track = Json::parse(*shipped.Read("prefabs/levels/track_01.json"));
    // Only the value goes; the component's override object stays, which is the case the warning is
    // for. If the path no longer led to an object, indexing would create a null there and `erase`
    // would throw.
    track["/children/6/overrides/rate~1door/components/DoorType1Controller"_json_pointer].erase(
        "mainValue");
    source.Set("prefabs/levels/track_01.json", track.dump());
    platform::ContentLibrary library(registry, source);
    EXPECT_TRUE(library.Validate().empty()) << "a warning, not a fault";
    ASSERT_EQ(library.Warnings().size(), 1u) << testing::PrintToString(library.Warnings());
    // Compared as a whole, unlike the prefix match in the table test, so any change of wording has
    // to be made here too.
    EXPECT_EQ(library.Warnings()[0],
              "prefabs/levels/track_01.json: "
              "/children/6/overrides/rate~1door/components/DoorType1Controller: the override of "
              "DoorType1Controller leaves out mainValue, so the template's value stays");
}

}  // namespace
}  // namespace wingrun
