// The type registry: names, execution orders and fields of registered types, fields declared
// in base classes, starting a type's fields over, and the list of registration mistakes.
#include "platform/content/registry.h"

#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/core/engine.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

// Puts types into a TypeRegistry through its Component, Struct, Enum and Asset calls and reads
// them back as records, which the tests query, create and clone objects from, and run operations
// through. Each test builds its own registry, so nothing registered in one reaches another.
// Problems() describes the registry as it stands at the call, so a test can register what was
// lacking and ask again. The last test goes on through a ContentLibrary, where JSON text ends in
// setter calls.
enum class Unlisted { A };
// Used as the element of a vector field, so the problem report has to look through the container
// and name the element type.
struct Loose {
    int x = 0;
};
// Reached only through an AssetRef; the report names this record type, not the reference around
// it.
struct Missing {};

// Keeps its state private and counts the writes, like an engine component that reacts to one.
class Guarded : public Component {
public:
    const fixture::Wave& wave() const { return wave_; }
    void SetWave(const fixture::Wave& value) {
        wave_ = value;
        ++writes;
    }
    int level() const { return level_; }
    void SetLevel(int value) {
        level_ = value;
        ++writes;
    }
    // Public so that a test can tell one setter call per property from one call per field inside
    // it.
    int writes = 0;

private:
    // The JSON of the property test leaves count out, so finding 5 there afterwards shows that the
    // old value was merged and not replaced.
    fixture::Wave wave_{5, 1.5f, {}};
    // Differs from the authored 3, so reading 3 back proves that the setter ran.
    int level_ = 1;
};

// One field for each way of leaning on another type: directly on an enum, through a vector on a
// struct, through an AssetRef on an asset record.
class Careless : public Component {
public:
    Unlisted mode = Unlisted::A;
    std::vector<Loose> items;
    AssetRef<Missing> data;
};

TEST(TypeRegistry, RecordsComponentNamesOrdersAndFields) {
    TypeRegistry registry;
    fixture::RegisterFixtureTypes(registry);
    const detail::ComponentType* spinner = registry.FindComponent("Fixture.Spinner");
    ASSERT_NE(spinner, nullptr);
    // Compares pointers: lookup by name and lookup by C++ type must reach the same record, not two
    // equal ones.
    EXPECT_EQ(spinner, registry.FindComponent(typeid(fixture::Spinner)));
    EXPECT_EQ(spinner->executionOrder, fixture::Spinner::kExecutionOrder);
    EXPECT_EQ(registry.FindComponent("Fixture.AllFields")->executionOrder, 0);
    // Stops the test here on a mismatch, since fields[0] below needs an element to read.
    ASSERT_EQ(spinner->fields.size(), 3u);
    EXPECT_EQ(spinner->fields[0].name, "speed");
    EXPECT_NE(spinner->FindField("partner"), nullptr);
    EXPECT_EQ(spinner->FindField("spin"), nullptr);
    // The name must match in full; the part after the dot finds nothing.
    EXPECT_EQ(registry.FindComponent("Spinner"), nullptr);
    EXPECT_NE(registry.FindAsset("Fixture.Tuning"), nullptr);
    EXPECT_EQ(registry.FindAsset(typeid(fixture::WaveSet))->name, "Fixture.WaveSet");
    EXPECT_NE(registry.FindStruct(typeid(fixture::Wave)), nullptr);
    EXPECT_EQ(registry.FindEnum(typeid(fixture::Mode))->members.size(), 2u);
    // Structs and enums are kept apart from these lists: the fixture registers Wave and Mode too,
    // yet neither adds to the counts.
    EXPECT_EQ(registry.ComponentTypes().size(), 2u);
    EXPECT_EQ(registry.AssetTypes().size(), 2u);
}

TEST(TypeRegistry, CreatesCopiesAndReachesTheRecordOfAComponentWithSeveralBases) {
    TypeRegistry registry;
    fixture::RegisterFixtureTypes(registry);
    const detail::ComponentType* type = registry.FindComponent("Fixture.AllFields");
    std::unique_ptr<Component> made = type->create();
    auto* all = dynamic_cast<fixture::AllFields*>(made.get());
    ASSERT_NE(all, nullptr);
    // With several bases the Component part may lie at another address than the whole object, so
    // record() must convert the pointer to the concrete type before it drops the type.
    EXPECT_EQ(type->record(made.get()), static_cast<void*>(all));
    // Set before cloning, so the copy has to carry the object's present state and not just what
    // create() gives.
    all->label = "copied";
    all->count = 4;
    std::unique_ptr<Component> copy = type->clone(*made);
    auto* copied = dynamic_cast<fixture::AllFields*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->label, "copied");
    EXPECT_EQ(copied->count, 4);
}

TEST(TypeRegistry, RegisteringAgainStartsTheFieldsOver) {
    TypeRegistry registry;
    fixture::RegisterFixtureTypes(registry);
    // If the second pass appended, Spinner would hold 3 + 3 = 6 fields and its names would be
    // reported as registered twice.
    fixture::RegisterFixtureTypes(registry);
    EXPECT_EQ(registry.FindComponent("Fixture.Spinner")->fields.size(), 3u);
    EXPECT_EQ(registry.ComponentTypes().size(), 2u);
    EXPECT_TRUE(registry.Problems().empty());
}

TEST(TypeRegistry, ProblemsNameEveryFieldWhoseTypeIsNotRegistered) {
    TypeRegistry registry;
    registry.Component<Careless>("Careless")
        .Field("mode", &Careless::mode)
        .Field("items", &Careless::items)
        .Field("data", &Careless::data);
    // Problems come in the order the fields were registered, which the indexed checks below rely
    // on.
    const std::vector<std::string> problems = registry.Problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0],
              "Careless.mode: the enum type platform::(anonymous namespace)::Unlisted is not "
              "registered");
    EXPECT_EQ(problems[1],
              "Careless.items: the struct or value type platform::(anonymous namespace)::Loose "
              "is not registered");
    EXPECT_EQ(problems[2],
              "Careless.data: the asset record type platform::(anonymous namespace)::Missing is "
              "not registered");
    // Registering the three types afterwards is enough; the fields of Careless need not be
    // declared again.
    registry.Enum<Unlisted>("Unlisted", {{"A", Unlisted::A}});
    registry.Struct<Loose>("Loose").Field("x", &Loose::x);
    registry.Asset<Missing>("Missing");
    EXPECT_TRUE(registry.Problems().empty());
}

TEST(TypeRegistry, FieldsNamedLikeAFileKeyOrTwiceAreProblems) {
    struct Clash : Component {
        int type = 0;
        bool enabled = false;
        int level = 0;
    };
    TypeRegistry registry;
    registry.Component<Clash>("Clash")
        .Field("type", &Clash::type)
        .Field("enabled", &Clash::enabled)
        .Field("level", &Clash::level)
        .Field("level", &Clash::level);
    EXPECT_EQ(registry.Problems(),
              (std::vector<std::string>{
                  "Clash.type: \"type\" is a key of the file format; register the field under "
                  "another name",
                  "Clash.enabled: \"enabled\" is a key of the file format; register the field "
                  "under another name",
                  "Clash.level: registered twice"}));
    // Refused fields are not stored: of the four Field calls, two clash with file keys and one
    // repeats a name, which leaves the first "level".
    EXPECT_EQ(registry.FindComponent("Clash")->fields.size(), 1u);
}

TEST(TypeRegistry, OperationsRunOnTheirComponentAndMayBeDeclaredInABase) {
    TypeRegistry registry;
    fixture::RegisterFixtureTypes(registry);
    fixture::RegisterFixtureTypes(registry);  // starting over keeps one of each
    const detail::ComponentType* type = registry.FindComponent("Fixture.AllFields");
    ASSERT_EQ(type->methods.size(), 2u);
    EXPECT_EQ(type->methods[0]->name, "Bump");
    EXPECT_EQ(type->methods[1]->name, "Tally");
    EXPECT_EQ(type->FindMethod("Spin"), nullptr) << "Spin is the Spinner's";
    std::unique_ptr<Component> made = type->create();
    auto* all = static_cast<fixture::AllFields*>(made.get());
    // Different run counts, one and two, so that operations bound to the wrong member would show
    // up in the totals.
    type->FindMethod("Bump")->run(*made);
    type->FindMethod("Tally")->run(*made);
    type->FindMethod("Tally")->run(*made);
    EXPECT_EQ(all->bumps, 1);
    EXPECT_EQ(all->tallies, 2);
    EXPECT_TRUE(registry.Problems().empty());
}

TEST(TypeRegistry, AnOperationRegisteredTwiceIsAProblemAndTheFirstStays) {
    struct Clicker : Component {
        void Go() { ++goes; }
        void Stop() { ++stops; }
        int goes = 0;
        int stops = 0;
    };
    TypeRegistry registry;
    // The same name is bound to two different members, so the counter that moves tells which
    // registration was kept.
    registry.Component<Clicker>("Clicker").Method("Go", &Clicker::Go).Method("Go", &Clicker::Stop);
    EXPECT_EQ(registry.Problems(), (std::vector<std::string>{"Clicker.Go(): registered twice"}));
    const detail::ComponentType* type = registry.FindComponent("Clicker");
    ASSERT_EQ(type->methods.size(), 1u);
    // A plain local component without a GameObject will do, because run() needs only a Component
    // reference.
    Clicker c;
    type->FindMethod("Go")->run(c);
    EXPECT_EQ(c.goes, 1);
    EXPECT_EQ(c.stops, 0);
}

TEST(TypeRegistry, PropertiesAreSetOnceThroughTheirSetterAndMergeStructs) {
    TypeRegistry registry;
    // Brings in the struct entry for Wave, the type of the "wave" property below.
    fixture::RegisterFixtureTypes(registry);
    registry.Component<Guarded>("Guarded")
        .Property("level", &Guarded::level, &Guarded::SetLevel)
        .Property("wave", &Guarded::wave, &Guarded::SetWave);
    EXPECT_TRUE(registry.Problems().empty());
    Engine engine;
    MemoryContentSource source;
    source.Set("prefabs/guarded.json",
               R"({"components": [{"type": "Guarded", "level": 3, "wave": {"delay": 4}}]})");
    ContentLibrary library(registry, source, &engine);
    Prefab prefab = library.LoadPrefab("prefabs/guarded.json");
    ASSERT_TRUE(prefab);
    auto* guarded = prefab.Get()->GetComponent<Guarded>();
    EXPECT_EQ(guarded->level(), 3);
    EXPECT_EQ(guarded->wave().count, 5) << "a struct property keeps the fields not authored";
    EXPECT_FLOAT_EQ(guarded->wave().delay, 4);
    // One write for level and one for wave. The authored delay is merged into the current Wave
    // first, and the setter then receives the whole value once.
    EXPECT_EQ(guarded->writes, 2);
}

}  // namespace
}  // namespace platform
