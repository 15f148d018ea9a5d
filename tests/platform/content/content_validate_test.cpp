// The validate command: the fixture content passes; a folder of broken files prints every
// fault of every file (not just the first, root causes before the files that use them) and
// fails; files are classed by their folder.
#include "platform/content/content_validate.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

// Exercises content validation two ways. The folder tests write files through Write into a
// temporary folder and call RunValidate, checking its exit code and the text it prints; the last
// test fills a MemoryContentSource and calls ContentLibrary::Validate directly. The fixture types
// are registered first, because the JSON is checked against the registry. Apart from the
// registration test, results are compared whole, so the order and wording of faults matter.
class ContentValidateTest : public ::testing::Test {
protected:
    ContentValidateTest() { fixture::RegisterFixtureTypes(registry); }
    void Write(const std::string& path, const std::string& text) { folder.Put(path, text); }

    TypeRegistry registry;
    TempDataDir folder{"wingrun-validate"};
    // Initialised from folder, so it must stay declared below it: members are built in declaration
    // order.
    const std::string dir = folder.path();
};

TEST_F(ContentValidateTest, FixtureContentPasses) {
    std::ostringstream out;
    const std::string fixtures = std::string(WINGRUN_FIXTURES) + "/content";
    EXPECT_EQ(RunValidate(registry, fixtures, out), 0) << out.str();
    // The summary holds the number of files, so adding a content file to the fixtures means
    // updating the 6.
    EXPECT_EQ(out.str(), "content OK: 6 files in " + fixtures + "\n");
}

TEST_F(ContentValidateTest, PrintsEveryFaultOfEveryFileAndFails) {
    Write("build.json", R"({"scenes": ["Main", "Gone"]})");
    Write("scenes/Main.json", R"({"objects": [{"prefab": "prefabs/broken.json"}]})");
    Write("prefabs/broken.json", R"({"name": 1, "components": [{"type": "Nope"}]})");
    Write("data/odd.json", R"({"type": "Fixture.WaveSet", "title": false})");
    // The text is 14 characters long and stops inside the array, so the parser reports column 15,
    // one past the end.
    Write("ui/panel.json", "{\"children\": [");
    Write("fonts/ignored.json", "not json, and not content");
    std::ostringstream out;
    // Six faults come from five files, two of them from the prefab. The scene is reported after
    // ui, not in alphabetical order, and the file under fonts adds nothing.
    EXPECT_EQ(RunValidate(registry, dir, out), 1);
    EXPECT_EQ(out.str(),
              "build.json: /scenes/1: no scene file scenes/Gone.json\n"
              "data/odd.json: /title: expected a string, got false\n"
              "prefabs/broken.json: /components/0/type: unknown component type \"Nope\"\n"
              "prefabs/broken.json: /name: expected a string, got 1\n"
              "ui/panel.json: line 1, column 15: not valid JSON: syntax error while parsing value "
              "- unexpected end of input; expected '[', '{', or a literal\n"
              "scenes/Main.json: /objects/0/prefab: nested prefab \"prefabs/broken.json\" has "
              "faults\n"
              "6 faults in " +
                  dir + "\n");
}

TEST_F(ContentValidateTest, RegistrationMistakesCountAsFaults) {
    struct Unlisted {};
    struct Holder : Component {
        AssetRef<Unlisted> data;
    };
    // Unlisted is never registered as an asset record. The content written next has no fault of
    // its own, so the exit code 1 can only come from this field.
    registry.Component<Holder>("Holder").Field("data", &Holder::data);
    Write("build.json", R"({"scenes": []})");
    std::ostringstream out;
    EXPECT_EQ(RunValidate(registry, dir, out), 1);
    EXPECT_NE(out.str().find("Holder.data: the asset record type"), std::string::npos) << out.str();
}

TEST_F(ContentValidateTest, MissingFolderFails) {
    std::ostringstream out;
    EXPECT_EQ(RunValidate(registry, "/nonexistent/wingrun-content", out), 1);
    EXPECT_EQ(out.str(), "/nonexistent/wingrun-content: not a content folder\n");
}

TEST(ContentValidateKinds, FilesAreCheckedAsTheKindTheirFolderHolds) {
    TypeRegistry registry;
    fixture::RegisterFixtureTypes(registry);
    MemoryContentSource source;
    source.Set("build.json", R"({"scenes": []})");
    // Each file is sound as its folder's kind and faulty as any other kind.
    source.Set("levels/one.json", R"({"type": "Fixture.WaveSet"})");
    source.Set("materials/steel.json", R"({"type": "Fixture.WaveSet"})");
    source.Set("ui/menu.json", R"({"name": "Menu"})");
    source.Set("scenes/Empty.json", R"({"objects": []})");
    // Malformed JSON outside the content folders: the empty result below shows that it is not
    // checked.
    source.Set("notes.json", "{");
    ContentLibrary library(registry, source);
    EXPECT_EQ(library.Validate(), std::vector<std::string>{});
    // The same library sees the new text on its next Validate. A record fails here because files
    // under ui are read as objects, and type is not among an object's keys.
    source.Set("ui/menu.json", R"({"type": "Fixture.WaveSet"})");
    EXPECT_EQ(library.Validate(),
              std::vector<std::string>{"ui/menu.json: /type: unknown object key \"type\" (id, "
                                       "name, tag, layer, active, position, rotation, scale, "
                                       "components, children, prefab, overrides)"});
}

}  // namespace
}  // namespace platform
