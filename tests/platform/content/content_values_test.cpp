// Value types authored as one string (read through registering code, which may read another
// file of the content folder) and records held by std::shared_ptr, shared by every user.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/fixtures/memory_content.h"

namespace platform {
namespace {

// Tests two ways of filling a std::shared_ptr field. A Shape is registered as a value: the content
// holds one string and ParseShape turns it into an object, reading another file if needed. A Paint
// is registered as a data asset: the content names a file, and its users share one record. Load
// writes a template into the content in memory and returns its Painted component, so each test
// states its content in place.
struct Shape {
    std::string source;
    int corners = 0;
};

struct Paint {
    Color color;
    std::string label;
};

// The pointers look alike, but their registration decides how they are read: Shape from a string
// through the parser, Paint from an asset file.
class Painted : public Component {
public:
    std::shared_ptr<const Shape> shape;
    std::vector<std::shared_ptr<const Shape>> extras;
    std::shared_ptr<Paint> paint;
};

// "Triangle"/"Square", or a file holding the number of corners.
bool ParseShape(const std::string& text, const ContentSource& source,
                std::shared_ptr<const Shape>& out, std::string& error) {
    // The fixed names are tried first, so a file that is itself called Triangle would not be read.
    if (text == "Triangle" || text == "Square") {
        out = std::make_shared<Shape>(Shape{text, text == "Triangle" ? 3 : 4});
        return true;
    }
    // Any other text is taken as a path in the content folder. For "shapes/hex.txt", which holds
    // "6", the result has 6 corners and keeps the path as its source.
    if (auto bytes = source.Read(text)) {
        out = std::make_shared<Shape>(Shape{text, std::stoi(*bytes)});
        return true;
    }
    // Names just the faulty text; the library puts the file and the field's path in front of it,
    // as the faults test shows.
    error = "\"" + text + "\" is neither a shape name nor a shape file";
    return false;
}

class ContentValuesTest : public ::testing::Test, public MemoryContent {
protected:
    ContentValuesTest() {
        // The name given here also appears in messages, as in "expected a Shape name".
        registry.Value<std::shared_ptr<const Shape>>("Shape", ParseShape);
        registry.Asset<Paint>("Paint").Field("color", &Paint::color).Field("label", &Paint::label);
        registry.Component<Painted>("Painted")
            .Field("shape", &Painted::shape)
            .Field("extras", &Painted::extras)
            .Field("paint", &Painted::paint);
        source.Set("shapes/hex.txt", "6");
        source.Set("materials/red.json", R"({"type": "Paint", "color": [1, 0, 0]})");
    }

    // Writes to the same path on each call. The result belongs to the template itself, not to a
    // copy, and is null when the template has faults.
    Painted* Load(const std::string& text) {
        source.Set("prefabs/p.json", text);
        Prefab prefab = library.LoadPrefab("prefabs/p.json");
        return prefab ? prefab.Get()->GetComponent<Painted>() : nullptr;
    }
};

TEST_F(ContentValuesTest, ValueTypesComeFromTheirParser) {
    EXPECT_TRUE(registry.Problems().empty());
    Painted* p = Load(R"({"components": [{"type": "Painted", "shape": "Triangle",
                          "extras": ["shapes/hex.txt", null, "Square"]}]})");
    ASSERT_NE(p, nullptr) << library.Errors().front();
    EXPECT_EQ(p->shape->corners, 3);
    // The null in the middle keeps its place, so the list has three entries and Square stays at
    // index 2.
    ASSERT_EQ(p->extras.size(), 3u);
    EXPECT_EQ(p->extras[0]->corners, 6);
    EXPECT_EQ(p->extras[1], nullptr);
    EXPECT_EQ(p->extras[2]->source, "Square");
}

TEST_F(ContentValuesTest, ValueFaultsCarryTheParsersWordsAndPath) {
    LogCapture capture;
    EXPECT_EQ(Load(R"({"components": [{"type": "Painted", "extras": ["Circle"]}]})"), nullptr);
    EXPECT_EQ(library.Errors(), (std::vector<std::string>{
                                    "prefabs/p.json: /components/0/extras/0: \"Circle\" is neither "
                                    "a shape name nor a shape file"}));
    // A number is refused with the library's own message, as the parser takes text.
    EXPECT_EQ(Load(R"({"components": [{"type": "Painted", "shape": 3}]})"), nullptr);
    // Only the new fault is listed: the errors of the previous load are gone.
    EXPECT_EQ(library.Errors(), (std::vector<std::string>{
                                    "prefabs/p.json: /components/0/shape: expected a Shape name, "
                                    "got 3"}));
}

TEST_F(ContentValuesTest, SharedRecordsAreOneInstanceForEveryUser) {
    Painted* p = Load(R"({"components": [{"type": "Painted",
                          "paint": {"asset": "materials/red.json"}}],
                          "children": [{"name": "Other", "components": [{"type": "Painted",
                          "paint": {"asset": "materials/red.json"}}]}]})");
    ASSERT_NE(p, nullptr) << library.Errors().front();
    ASSERT_NE(p->paint, nullptr);
    // The file gives three numbers, so the alpha is filled in as 1.
    EXPECT_EQ(p->paint->color, Color(1, 0, 0, 1));
    Painted* other = p->transform()->Find("Other")->gameObject()->GetComponent<Painted>();
    // Compares the pointers, not the contents: a separate but equal record would fail.
    EXPECT_EQ(other->paint, p->paint);
    // Editing the shared record is seen by everyone using it, as with a shared material.
    p->paint->label = "edited";
    EXPECT_EQ(other->paint->label, "edited");
}

TEST_F(ContentValuesTest, SharedRecordsFollowAReloadOfTheirFile) {
    Painted* p = Load(R"({"components": [{"type": "Painted",
                          "paint": {"asset": "materials/red.json"}}]})");
    ASSERT_NE(p, nullptr);
    // The handle follows the template through the reload. The component is fetched again through
    // it below, instead of through p, which points at the earlier version.
    Prefab prefab = library.LoadPrefab("prefabs/p.json");
    source.Set("materials/red.json", R"({"type": "Paint", "color": [0, 1, 0]})");
    ASSERT_TRUE(library.Reload());
    // The template's own file did not change; its paint did, and the template reached through the
    // handle shows the new colour.
    EXPECT_EQ(prefab.Get()->GetComponent<Painted>()->paint->color, Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace platform
