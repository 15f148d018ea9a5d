// Malformed content: each broken file yields its one-line fault naming the file and the JSON
// path, and nothing of it (or of a file that uses it) is created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/fixtures/memory_content.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

// Feeds broken content files to the content library and compares the fault lines it reports, text
// and JSON path included. Most faults are rows of one table: the files of a row go into an
// in-memory source, one of them is loaded, and the load must fail, log its lines and leave the
// engine's template scene as it was. The tests after the table cover what a single row cannot
// show, such as several faults in one file, scenes and the build list, and templates that refer to
// each other.
struct BadFile {
    // Also becomes the test's name, with each character that is not a letter or digit turned into
    // an underscore, so two rows must still differ after that change.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written before loading
    std::string load;                                        // the file loaded
    // The complete line, compared for equality, so a change in the wording of a message has to be
    // made here too.
    std::string fault;                                       // the expected line
    // Above 1 where a second file fails because of the first: a template with a bad field gives
    // one line of its own and one for the file that uses it.
    std::size_t faults = 1;                                  // lines in all
    std::string preload = {};  // a sound template the faulty file nests, loaded beforehand
};

// Deep(3) gives "[[[1]]]": the number sits inside as many arrays as there are levels.
std::string Deep(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

std::string WithAllFields(const std::string& fields) {
    return R"({"components": [{"type": "Fixture.AllFields", )" + fields + "}]}";
}

// An object "me" whose AllFields component has the authored calls `calls` (a JSON list).
std::string WithCalls(const std::string& calls) {
    return R"({"id": "me", "components": [{"type": "Fixture.AllFields", "pressed": )" + calls +
           "}]}";
}

// A sound template for the rows about nesting. Its ids are "wheel" and "hub"; the rows that refer
// to "rim" depend on there being no such object.
const std::string kGoodWheel =
    R"({"id": "wheel", "components": [{"type": "Fixture.Spinner"}], "children": [{"id": "hub"}]})";

// Builds the table. Faults in well-formed JSON are located by a JSON path, with array positions
// counted from 0: a bad third component is at /components/2. Text that cannot be parsed has no
// such path and is located by line and column, counted from 1.
std::vector<BadFile> Cases() {
    // The faulty file has this name in nearly all rows, where it serves as the file written, the
    // file loaded and the start of the expected line. The rows on cycles also spell it out inside
    // their JSON, so renaming it means changing those texts too.
    const std::string p = "prefabs/bad.json";
    return {
        {"unknown component type",
         {{p, R"({"components": [{"type": "Fixture.Nope"}]})"}},
         p,
         p + ": /components/0/type: unknown component type \"Fixture.Nope\""},
        {"unknown field",
         {{p, R"({"components": [{"type": "Fixture.Spinner", "sped": 1}]})"}},
         p,
         p + ": /components/0/sped: unknown field \"sped\" of Fixture.Spinner (fields: speed, "
             "hub, partner)"},
        {"unknown object key",
         {{p, R"({"nmae": "x"})"}},
         p,
         p + ": /nmae: unknown object key \"nmae\" (id, name, tag, layer, active, position, "
             "rotation, scale, components, children, prefab, overrides)"},
        {"wrong JSON type",
         {{p, R"({"components": [{"type": "Fixture.Spinner"}, {"type": "Fixture.Spinner"},
                                 {"type": "Fixture.AllFields", "count": "ten"}]})"}},
         p,
         p + ": /components/2/count: expected a number, got \"ten\""},
        {"string for a bool",
         {{p, WithAllFields(R"("flag": "yes")")}},
         p,
         p + ": /components/0/flag: expected true or false, got \"yes\""},
        {"fraction for an int",
         {{p, WithAllFields(R"("count": 2.5)")}},
         p,
         p + ": /components/0/count: expected a whole number, got 2.5"},
        {"short vector",
         {{p, R"({"position": [1, 2]})"}},
         p,
         p + ": /position: expected [x, y, z], got an array"},
        {"fixed array of the wrong size",
         {{p, WithAllFields(R"("triple": [1, 2])")}},
         p,
         p + ": /components/0/triple: expected 3 elements, got 2"},
        {"bad colour",
         {{p, WithAllFields(R"("hexTint": "#ff00zz")")}},
         p,
         p + ": /components/0/hexTint: \"#ff00zz\" is not a #rrggbb(aa) colour"},
        {"enum member unknown",
         {{p, WithAllFields(R"("mode": "Hurricane")")}},
         p,
         p + ": /components/0/mode: \"Hurricane\" is not a member of Fixture.Mode (Calm, Storm)"},
        {"enum value out of range",
         {{p, WithAllFields(R"("modes": ["Calm", 7])")}},
         p,
         p + ": /components/0/modes/1: 7 is out of range for Fixture.Mode"},
        {"int out of range",
         {{p, WithAllFields(R"("count": 10000000000)")}},
         p,
         p + ": /components/0/count: 10000000000 is out of range for an int"},
        {"float out of range",
         {{p, WithAllFields(R"("ratio": 1e39)")}},
         p,
         p + ": /components/0/ratio: 1e+39 is out of range for a float"},
        {"number beyond a double",
         {{p, WithAllFields("\n   \"precise\": 1e400")}},
         p,
         p + ": line 2, column 15: not valid JSON: number overflow parsing '1e400'"},
        {"deep nesting",
         {{p, WithAllFields("\"grid\": " + Deep(70))}},
         p,
         p + ": /components/0/grid" +
             [] {
                 // Builds the path of the first array that lies too deep. The root object is level
                 // 1, the component list 2, the component 3 and the outermost array of "grid" 4.
                 // Each "/0" goes one level further down, so 61 of them lead to level 65, the
                 // first one past 64. The 70 arrays of the row reach level 73, well beyond that
                 // point.
                 std::string path;
                 for (int i = 0; i < 61; ++i) path += "/0";
                 return path;
             }() +
             ": nesting deeper than 64 levels"},
        {"truncated JSON",
         {{p, R"({"components": [{"type": )"}},
         p,
         p + ": line 1, column 26: not valid JSON: syntax error while parsing value - unexpected "
             "end of input; expected '[', '{', or a literal"},
        {"not JSON at all",
         {{p, "hello"}},
         p,
         p + ": line 1, column 1: not valid JSON: syntax error while parsing value - invalid "
             "literal; last read: 'h'"},
        {"missing file", {}, "prefabs/none.json", "prefabs/none.json: file not found"},
        {"dangling reference",
         {{p, WithAllFields(R"("other": {"ref": "ghost"})")}},
         p,
         p + ": /components/0/other: no object with id \"ghost\" in this file"},
        {"reference to a missing component",
         {{p, R"({"id": "me", "components": [{"type": "Fixture.AllFields",
                                               "spinner": {"ref": "me"}}]})"}},
         p,
         p + ": /components/0/spinner: object \"me\" has no component of type fixture::Spinner"},
        {"reference naming the wrong component",
         {{p, R"({"id": "me", "components": [{"type": "Fixture.AllFields",
               "spinner": {"ref": "me", "component": "Fixture.AllFields"}}]})"}},
         p,
         p + ": /components/0/spinner: Fixture.AllFields is not a fixture::Spinner"},
        {"call of an unknown method",
         {{p,
           WithCalls(R"([{"ref": "me", "component": "Fixture.AllFields", "method": "Bumpp"}])")}},
         p,
         p + ": /components/0/pressed/0/method: unknown method \"Bumpp\" of Fixture.AllFields "
             "(methods: Bump, Tally)"},
        {"call of a missing object",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.AllFields", "method": "Bump"},
                           {"ref": "ghost", "component": "Fixture.AllFields",
                            "method": "Bump"}])")}},
         p,
         p + ": /components/0/pressed/1: no object with id \"ghost\" in this file"},
        {"call of a component the object does not have",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.Spinner", "method": "Spin"}])")}},
         p,
         p + ": /components/0/pressed/0: object \"me\" has no Fixture.Spinner component"},
        {"call of an unknown component type",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.Nope", "method": "Spin"}])")}},
         p,
         p + ": /components/0/pressed/0/component: unknown component type \"Fixture.Nope\""},
        {"calls that are not a list",
         {{p, WithCalls(R"({"ref": "me", "component": "Fixture.AllFields", "method": "Bump"})")}},
         p,
         p + ": /components/0/pressed: expected an array, got an object"},
        {"call that is not an object",
         {{p, WithCalls(R"(["Bump"])")}},
         p,
         p + ": /components/0/pressed/0: expected a call {\"ref\": \"object-id\", "
             "\"component\": \"Type\", \"method\": \"Name\"}, got \"Bump\""},
        {"call without a method",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.AllFields"}])")}},
         p,
         p + ": /components/0/pressed/0: a call needs a \"method\""},
        {"call with an unknown key",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.AllFields", "method": "Bump",
                            "argument": 1}])")}},
         p,
         p + ": /components/0/pressed/0/argument: unknown call key \"argument\" (ref, "
             "component, method)"},
        {"call naming its method by a number",
         {{p, WithCalls(R"([{"ref": "me", "component": "Fixture.AllFields", "method": 3}])")}},
         p,
         p + ": /components/0/pressed/0/method: expected a string, got 3"},
        {"call into a nested template's missing object",
         {{"prefabs/wheel.json", kGoodWheel},
          {p, R"({"children": [{"id": "w", "prefab": "prefabs/wheel.json"}],
                  "components": [{"type": "Fixture.AllFields", "pressed": [
                      {"ref": "w/rim", "component": "Fixture.Spinner", "method": "Spin"}]}]})"}},
         p,
         p + ": /components/0/pressed/0: no object with id \"w/rim\" in this file",
         1,
         "prefabs/wheel.json"},
        {"duplicate id",
         {{p, R"({"id": "a", "children": [{"id": "a"}]})"}},
         p,
         p + ": /children/0/id: duplicate object id \"a\""},
        {"missing template in a field",
         {{p, WithAllFields(R"("prefab": {"prefab": "prefabs/none.json"})")}},
         p,
         p + ": /components/0/prefab/prefab: prefab \"prefabs/none.json\" not found"},
        {"missing nested template",
         {{p, R"({"children": [{"prefab": "prefabs/none.json"}]})"}},
         p,
         p + ": /children/0/prefab: nested prefab \"prefabs/none.json\" not found"},
        {"path outside the content folder",
         {{p, WithAllFields(R"("prefab": {"prefab": "../secret.json"})")}},
         p,
         p + ": /components/0/prefab/prefab: \"../secret.json\" is not a content path (relative "
             "to the content folder, ending in .json)"},
        {"template nesting itself",
         {{p, R"({"children": [{"prefab": "prefabs/bad.json"}]})"}},
         p,
         p + ": /children/0/prefab: nested prefab cycle: prefabs/bad.json -> prefabs/bad.json"},
        {"cycle of nested templates",
         {{p, R"({"children": [{"prefab": "prefabs/other.json"}]})"},
          {"prefabs/other.json", R"({"children": [{"prefab": "prefabs/bad.json"}]})"}},
         p,
         "prefabs/other.json: /children/0/prefab: nested prefab cycle: prefabs/bad.json -> "
         "prefabs/other.json -> prefabs/bad.json",
         2},
        {"override of a missing object",
         {{"prefabs/wheel.json", kGoodWheel},
          {p, R"({"children": [{"prefab": "prefabs/wheel.json", "overrides": {"rim": {}}}]})"}},
         p,
         p + ": /children/0/overrides/rim: no object with id \"rim\" in prefabs/wheel.json",
         1,
         "prefabs/wheel.json"},
        {"override with a bad value",
         {{"prefabs/wheel.json", kGoodWheel}, {p, R"({"children": [{"prefab": "prefabs/wheel.json",
                  "overrides": {"hub": {"active": 1}}}]})"}},
         p,
         p + ": /children/0/overrides/hub/active: expected true or false, got 1",
         1,
         "prefabs/wheel.json"},
        {"uses a faulty template",
         {{"prefabs/broken.json", R"({"components": [{"type": "Fixture.Spinner", "speed": []}]})"},
          {p, WithAllFields(R"("prefab": {"prefab": "prefabs/broken.json"})")}},
         p,
         p + ": /components/0/prefab/prefab: prefab \"prefabs/broken.json\" has faults",
         2},
        {"data asset of the wrong type",
         {{"data/waves.json", R"({"type": "Fixture.WaveSet"})"},
          {p, WithAllFields(R"("tuning": {"asset": "data/waves.json"})")}},
         p,
         p + ": /components/0/tuning/asset: \"data/waves.json\" holds a Fixture.WaveSet, not a "
             "Fixture.Tuning"},
        {"data asset referencing an object",
         {{"data/waves.json",
           R"({"type": "Fixture.WaveSet", "waves": [{"target": {"ref": "x"}}]})"},
          {p, WithAllFields(R"("tuning": null)")}},
         "data/waves.json",
         "data/waves.json: /waves/0/target: a data asset has no objects to reference"},
        {"data asset of an unknown type",
         {{"data/x.json", R"({"type": "Fixture.Nope"})"}},
         "data/x.json",
         "data/x.json: /type: unknown data asset type \"Fixture.Nope\""},
    };
}

// The fixture of the table. The test body uses the registry, source, library and engine that it
// inherits from MemoryContent, so each row starts with its own set and no file or fault carries
// over to the next.
class ContentErrorsTest : public ::testing::TestWithParam<BadFile>, public MemoryContent {
protected:
    // The types must be known before anything is loaded; otherwise a row would fail with an
    // unknown component type instead of the fault it describes.
    ContentErrorsTest() { fixture::RegisterFixtureTypes(registry); }
};

TEST_P(ContentErrorsTest, ReportsOneLineAndCreatesNothing) {
    const BadFile& c = GetParam();
    // All files of the row are in place before the first load, so they may refer to each other in
    // any order. The row for a missing file writes none.
    for (const auto& [path, text] : c.files) source.Set(path, text);
    // A sound template creates objects when it loads. Loading it now puts them into the count
    // taken below, so that they are not mistaken for something the faulty file created.
    if (!c.preload.empty()) {
        ASSERT_TRUE(library.LoadPrefab(c.preload));
    }
    // The final check compares with this count and not with zero, because a row with a preloaded
    // template starts with objects in the scene.
    const std::size_t templatesBefore = engine.TemplateScene().objects().size();
    LogCapture capture;
    bool loaded;
    // With a start position of 0, rfind can match only at the beginning, so this asks whether the
    // path starts with "data/". Such files hold data assets and need the typed loader.
    if (c.load.rfind("data/", 0) == 0) {
        // The type asked for suits both rows that come here: one file is a WaveSet with a bad
        // reference, and the other names an unknown type, which is a fault whatever type is
        // requested.
        loaded = static_cast<bool>(library.LoadAsset<fixture::WaveSet>(c.load));
    } else {
        loaded = static_cast<bool>(library.LoadPrefab(c.load));
    }
    EXPECT_FALSE(loaded);
    const std::vector<std::string>& errors = library.Errors();
    // Checking the number of lines as well catches a fault that is reported twice or that sets off
    // further messages.
    EXPECT_EQ(errors.size(), c.faults);
    // The expected line may stand anywhere in the list, since rows with two faults name only one
    // of them. For a row with one fault, this and the count together fix the whole list.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.fault), errors.end())
        << "expected: " << c.fault << "\n got: " << (errors.empty() ? "nothing" : errors[0]);
    for (const std::string& line : errors) {
        // Some rows contain line breaks in their JSON, and parser messages are passed on too;
        // neither may split a fault over several lines.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(capture.Contains(line)) << "each fault is logged";
    }
    EXPECT_EQ(engine.TemplateScene().objects().size(), templatesBefore);
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentErrorsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadFile>& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "string for a bool" becomes "string_for_a_bool".
                             std::string name;
                             for (const char* s = test.param.what; *s != 0; ++s) {
                                 // The cast is needed because isalnum has undefined behaviour for
                                 // a negative char.
                                 name += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
                             }
                             return name;
                         });

// The same inherited content setup without a parameter, for tests that need their own files and
// several checks after the load.
class ContentAllOrNothingTest : public ::testing::Test, public MemoryContent {
protected:
    ContentAllOrNothingTest() { fixture::RegisterFixtureTypes(registry); }
};

TEST_F(ContentAllOrNothingTest, AFileWithSeveralFaultsReportsEachAndCreatesNothing) {
    // Children 0 to 2 have one fault each, of three different kinds, and child 3 is sound. The
    // loader has to go on after the first fault to find the others.
    source.Set("prefabs/many.json", R"({"children": [
        {"name": 5},
        {"components": [{"type": "Fixture.Spinner", "speed": "fast"}]},
        {"components": [{"type": "Fixture.Ghost"}]},
        {"name": "fine"}]})");
    LogCapture capture;
    EXPECT_FALSE(library.LoadPrefab("prefabs/many.json"));
    // The whole list is compared, so the order counts too: the faults come in the order of the
    // children in the file.
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{
                  "prefabs/many.json: /children/0/name: expected a string, got 5",
                  "prefabs/many.json: /children/1/components/0/speed: expected a number, got "
                  "\"fast\"",
                  "prefabs/many.json: /children/2/components/0/type: unknown component type "
                  "\"Fixture.Ghost\""}));
    // The sound fourth child must not be created either, as a file is taken whole or not at all.
    EXPECT_TRUE(engine.TemplateScene().objects().empty());
}

TEST_F(ContentAllOrNothingTest, ASceneUsingAFaultyTemplateIsNotRegistered) {
    source.Set("prefabs/broken.json", R"({"components": [{"type": "Fixture.Spinner",
                                          "speed": true}]})");
    source.Set("scenes/Level.json", R"({"objects": [{"prefab": "prefabs/broken.json"},
                                                    {"name": "Other"}]})");
    source.Set("scenes/Fine.json", R"({"objects": [{"name": "Alone"}]})");
    // The sound scene stands before the faulty one, so the checks below show whether one bad scene
    // affects another in the same list.
    source.Set("build.json", R"({"scenes": ["Fine", "Level"]})");
    LogCapture capture;
    // One faulty scene makes the whole call return false, even though the other scene is
    // registered and can be used.
    EXPECT_FALSE(library.LoadGame());
    EXPECT_FALSE(engine.HasScene("Level"));
    EXPECT_TRUE(engine.HasScene("Fine"));
    // The list keeps the name of the scene that failed, so "Level" still stands at index 1
    // although HasScene denies it. Code that takes an index from this list cannot assume that the
    // scene exists.
    EXPECT_EQ(engine.BuildList(), (std::vector<std::string>{"Fine", "Level"}));
    // The template's own fault comes first, then the line for the scene that nests it, so the
    // cause stands before its effect.
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{
                  "prefabs/broken.json: /components/0/speed: expected a number, got true",
                  "scenes/Level.json: /objects/0/prefab: nested prefab \"prefabs/broken.json\" "
                  "has faults"}));
    EXPECT_TRUE(engine.TemplateScene().objects().empty());
}

TEST_F(ContentAllOrNothingTest, BuildListFaultsNameTheEntry) {
    source.Set("scenes/A.json", R"({"objects": []})");
    // Entry 0 is good, entry 1 has no scene file, entry 2 is not a string and entry 3 repeats
    // entry 0. Each bad entry is reported under its own index, and checking goes on to the end of
    // the list.
    source.Set("build.json", R"({"scenes": ["A", "B", 3, "A"]})");
    LogCapture capture;
    EXPECT_FALSE(library.LoadGame());
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{"build.json: /scenes/1: no scene file scenes/B.json",
                                        "build.json: /scenes/2: expected a string, got 3",
                                        "build.json: /scenes/3: scene \"A\" is listed twice"}));
    // Neither the faults of the other entries nor its own second listing keeps the good scene from
    // being registered.
    EXPECT_TRUE(engine.HasScene("A"));
}

TEST_F(ContentAllOrNothingTest, RequestedPathsStayInsideTheContentFolder) {
    LogCapture capture;
    // The path is refused for its form, so the message differs from the "file not found" of a
    // well-formed path that leads nowhere. There is no JSON document to point into, and the JSON
    // path is just "/".
    EXPECT_FALSE(library.LoadPrefab("../outside.json"));
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{"../outside.json: /: \"../outside.json\" is not a content "
                                        "path (relative to the content folder, ending in .json)"}));
    // LoadScene takes a scene name instead of a path, so a name with ".." in it has to be refused
    // as well.
    EXPECT_FALSE(library.LoadScene("../Secret"));
    EXPECT_FALSE(library.LoadAsset<fixture::Tuning>("/etc/passwd"));
    // Three loads have been refused by now, yet the list holds one line, so faults do not add up
    // over these separate calls. Read Errors() before starting the next load.
    EXPECT_EQ(library.Errors().size(), 1u);
}

TEST_F(ContentAllOrNothingTest, TemplatesUsingEachOtherThroughFieldsBothLoad) {
    // A template named in a field is only referred to, while one named under "children" is built
    // into its parent. That is why this loop can be loaded and the nested loops in the table are
    // faults.
    source.Set("prefabs/a.json", R"({"components": [{"type": "Fixture.AllFields",
                                     "prefab": {"prefab": "prefabs/b.json"}}]})");
    source.Set("prefabs/b.json", R"({"components": [{"type": "Fixture.AllFields",
                                     "prefab": {"prefab": "prefabs/a.json"}}]})");
    // Only the first file is requested; the second is loaded because a field of the first names
    // it.
    Prefab a = library.LoadPrefab("prefabs/a.json");
    ASSERT_TRUE(a);
    Prefab b = a.Get()->GetComponent<fixture::AllFields>()->prefab;
    ASSERT_TRUE(b);
    // The way back leads to the very same object, so the loop is closed with the template already
    // being loaded and not with a second copy of it.
    EXPECT_EQ(b.Get()->GetComponent<fixture::AllFields>()->prefab.Get(), a.Get());
}

// Loading a.json leads to b.json, whose "count" is bad. That gives the first line, and a.json then
// fails because it uses b.json. The reference from b.json back to a.json adds no third line.
TEST_F(ContentAllOrNothingTest, AFaultInACycleOfFieldUsesFailsEveryFileOnIt) {
    source.Set("prefabs/a.json", R"({"components": [{"type": "Fixture.AllFields",
                                     "prefab": {"prefab": "prefabs/b.json"}}]})");
    source.Set("prefabs/b.json", R"({"components": [{"type": "Fixture.AllFields", "count": "x",
                                     "prefab": {"prefab": "prefabs/a.json"}}]})");
    LogCapture capture;
    EXPECT_FALSE(library.LoadPrefab("prefabs/a.json"));
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{
                  "prefabs/b.json: /components/0/count: expected a number, got \"x\"",
                  "prefabs/a.json: /components/0/prefab/prefab: prefab \"prefabs/b.json\" has "
                  "faults"}));
    // The only fault of a.json is its use of b.json, yet its objects must be gone too; a template
    // left behind would hold a reference to one that was never created.
    EXPECT_TRUE(engine.TemplateScene().objects().empty());
}

}  // namespace
}  // namespace platform
