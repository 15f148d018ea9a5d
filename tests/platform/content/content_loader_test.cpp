// Loading the fixture content: a scene with a field of every kind, nested templates with
// overrides, data assets, the build list, wake-up order, and copies of loaded templates whose
// internal references point into their own tree.
#include "platform/content/content_loader.h"

#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

using fixture::AllFields;
using fixture::AwakeLog;
using fixture::Spinner;

// Loads the fixture content through a ContentLibrary and checks what arrives in the engine, down
// to single fields and references. A test fills the library with LoadGame and then loads the
// scene, or asks the library directly for a prefab or data asset. Templates live in the engine's
// TemplateScene, while scene objects and instantiated copies live in the active scene, so many
// checks compare addresses to prove which tree a reference points into. Waking is observed through
// AwakeLog, a list shared by the whole process.
constexpr float kTolerance = 1e-4f;

class ContentLoaderTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the library is handed an empty
    // registry that is filled here, before a test loads anything.
    ContentLoaderTest() {
        // The log is a static that outlives the test, so entries left by an earlier test in the
        // same process would break the order and size checks.
        AwakeLog().clear();
        RegisterPlatformTypes(registry);
        fixture::RegisterFixtureTypes(registry);
    }

    // Uses EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // failed load therefore still reaches Find, and callers check the result or what they look up
    // themselves.
    GameObject* LoadMain() {
        EXPECT_TRUE(library.LoadGame()) << (library.Errors().empty() ? "" : library.Errors()[0]);
        engine.LoadSceneNow("Main");
        return engine.ActiveScene().Find("Everything");
    }

    Engine engine;
    TypeRegistry registry;
    // Declared after the engine and registry it is given, so it is built after them and destroyed
    // before them.
    ContentLibrary library{registry, std::string(WINGRUN_FIXTURES) + "/content", &engine};
};

TEST_F(ContentLoaderTest, LoadGameRegistersScenesAndBuildList) {
    ASSERT_TRUE(library.LoadGame());
    EXPECT_TRUE(library.Errors().empty());
    EXPECT_TRUE(engine.HasScene("Main"));
    EXPECT_EQ(engine.BuildList(), std::vector<std::string>{"Main"});
}

TEST_F(ContentLoaderTest, SceneFillsEveryFieldKind) {
    GameObject* everything = LoadMain();
    ASSERT_NE(everything, nullptr);
    EXPECT_EQ(everything->tag(), "Player");
    EXPECT_EQ(everything->layer(), 3);
    EXPECT_NEAR(everything->transform()->localPosition().z, 3, kTolerance);
    // The angle is in degrees and gets ten times the tolerance used for positions.
    EXPECT_NEAR(everything->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(everything->transform()->localScale().y, 2, kTolerance);

    auto* all = everything->GetComponent<AllFields>();
    ASSERT_NE(all, nullptr);
    // baseValue comes from Base and label from Labelled, so these two lines show that members of
    // both base classes are filled through the derived component.
    EXPECT_EQ(all->baseValue, 9);
    EXPECT_EQ(all->label, "all");
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -3);
    EXPECT_FLOAT_EQ(all->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(all->precise, 0.1);
    // Storm has the value 4 although it is the second name, so storing the position in the name
    // list would give 1 and fail here.
    EXPECT_EQ(all->mode, fixture::Mode::Storm);
    EXPECT_EQ(all->v2, Vec2(1, 2));
    EXPECT_EQ(all->v3, Vec3(1, 2, 3));
    EXPECT_EQ(all->v4, Vec4(1, 2, 3, 4));
    const Vec3 turned = all->turn * Vec3(0, 0, 1);  // +90 about y turns +z to +x
    EXPECT_NEAR(turned.x, 1, kTolerance);
    EXPECT_NEAR(turned.z, 0, kTolerance);
    EXPECT_EQ(all->tint, Color(1, 0.5f, 0, 1));
    // The alpha is an eight-bit channel scaled to the range 0 to 1: 128 / 255 is about 0.502.
    EXPECT_EQ(all->hexTint, Color(1, 0, 0, 128.0f / 255.0f));
    ASSERT_EQ(all->curve.length(), 2);
    EXPECT_FLOAT_EQ(all->curve.Evaluate(1), 2);
    EXPECT_EQ(all->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all->triple, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
    EXPECT_EQ(all->grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    // std::vector<bool> packs its elements and cannot hand out a bool reference, so it is worth a
    // check apart from the other lists.
    EXPECT_EQ(all->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(all->modes, (std::vector<fixture::Mode>{fixture::Mode::Calm, fixture::Mode::Storm,
                                                      fixture::Mode::Storm}));

    GameObject* car = engine.ActiveScene().Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(all->single.count, 2);
    EXPECT_EQ(all->single.target.Get(), car);
    ASSERT_EQ(all->waves.size(), 2u);
    EXPECT_EQ(all->waves[0].count, 1);
    // An unset target reads as null and the wave keeps its place in the list, so the next index
    // still means the second wave.
    EXPECT_EQ(all->waves[0].target.Get(), nullptr);
    EXPECT_FLOAT_EQ(all->waves[1].delay, 2.5f);
    // Here a component on one scene object refers to a child inside another object's tree.
    EXPECT_EQ(all->waves[1].target.Get(), car->transform()->Find("LeftWheel")->gameObject());
    EXPECT_EQ(all->other.Get(), car);
    EXPECT_EQ(all->spinner.Get(),
              car->transform()->Find("RightWheel")->gameObject()->GetComponent<Spinner>());
    // The component refers to itself through a Ref to its base type.
    EXPECT_EQ(all->named.Get(), all);
    // Labelled is the second base, so its part of the object does not start where the AllFields
    // object starts. The cast applies that shift, and a reference stored without it would compare
    // unequal.
    EXPECT_EQ(all->labelled.Get(), static_cast<fixture::Labelled*>(all));
    EXPECT_EQ(all->place.Get(), car->transform()->Find("LeftWheel/Hub"));

    ASSERT_TRUE(all->prefab);
    // A prefab field holds the template itself, not a copy placed in the running scene.
    EXPECT_EQ(all->prefab.Get()->scene(), &engine.TemplateScene());
    EXPECT_EQ(all->prefab.path(), "prefabs/wheel.json");
    ASSERT_EQ(all->prefabs.size(), 2u);
    EXPECT_EQ(all->prefabs[0].Get()->name(), "Car");
    // An empty entry keeps its slot, which is why the size above is 2 with one usable prefab.
    EXPECT_FALSE(all->prefabs[1]);

    ASSERT_TRUE(all->tuning);
    EXPECT_FLOAT_EQ(all->tuning->speed, 12.5f);
    EXPECT_EQ(all->tuning->mode, fixture::Mode::Storm);
    // The tuning record refers to a second data asset, so this follows one asset handle through
    // another.
    ASSERT_TRUE(all->tuning->waves);
    EXPECT_EQ(all->tuning->waves->title, "Opening");
    ASSERT_EQ(all->tuning->waves->waves.size(), 2u);
    EXPECT_EQ(all->tuning->waves->waves[1].count, 5);
    // The scene's field and the data asset's field lead to the same template object, not to two
    // loads of it.
    EXPECT_EQ(all->tuning->spawn.Get(), all->prefab.Get());
    EXPECT_FLOAT_EQ(all->tuning->ramp.Evaluate(1), 10);
}

TEST_F(ContentLoaderTest, NestedTemplatesGetOverridesAndTheirOwnObjects) {
    LoadMain();
    GameObject* car = engine.ActiveScene().Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->localPosition().z, 10, kTolerance);
    Transform* left = car->transform()->Find("LeftWheel");
    Transform* right = car->transform()->Find("RightWheel");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->gameObject()->tag(), "Wheel");
    EXPECT_NEAR(left->localPosition().x, -1, kTolerance);
    // The scene's override beats the template's value; the car's own override holds for the
    // other wheel, and renamed its hub.
    EXPECT_FLOAT_EQ(left->gameObject()->GetComponent<Spinner>()->speed, 3);
    // The car template leaves its left wheel at 2, as the copies test below checks, so the 3 above
    // comes from the scene, while this 7 comes from the car.
    EXPECT_FLOAT_EQ(right->gameObject()->GetComponent<Spinner>()->speed, 7);
    ASSERT_NE(right->Find("RightHub"), nullptr);
    // The old name must be gone, otherwise the override would have added a hub instead of renaming
    // the one there.
    EXPECT_EQ(right->Find("Hub"), nullptr);

    auto* leftSpin = left->gameObject()->GetComponent<Spinner>();
    // hub and partner reach the same object, once as its Transform and once as its GameObject.
    // Both must land in this wheel, not in the other wheel or the template.
    EXPECT_EQ(leftSpin->hub.Get(), left->Find("Hub"));
    EXPECT_EQ(leftSpin->partner.Get(), left->Find("Hub")->gameObject());
    auto* rightSpin = right->gameObject()->GetComponent<Spinner>();
    // The reference survives the renaming of its target.
    EXPECT_EQ(rightSpin->hub.Get(), right->Find("RightHub"));

    auto* carFields = car->GetComponent<AllFields>();
    EXPECT_EQ(carFields->other.Get(), left->Find("Hub")->gameObject());
    EXPECT_EQ(carFields->spinner.Get(), rightSpin);
    EXPECT_EQ(carFields->place.Get(), car->transform()->Find("Body"));
    EXPECT_NEAR(car->transform()->Find("Body")->localScale().x, 2, kTolerance);
}

TEST_F(ContentLoaderTest, AwakeRunsAfterTheWholeSceneInExecutionThenFileOrder) {
    // LoadGame is called directly instead of LoadMain, so the log can be read between loading the
    // templates and loading the scene.
    ASSERT_TRUE(library.LoadGame());
    EXPECT_TRUE(AwakeLog().empty()) << "templates must stay inert";
    engine.LoadSceneNow("Main");
    // Spinners declare an earlier execution order; the inactive Sleeper does not wake; the
    // disabled Spinner wakes but is not enabled; each saw its authored speed.
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"Spinner LeftWheel 3", "Spinner RightWheel 7",
                                                    "Spinner Switched 6", "AllFields Everything",
                                                    "AllFields Car"}));
    GameObject* sleeper = engine.ActiveScene().Find("Switched");
    ASSERT_NE(sleeper, nullptr);
    // This is the object logged above as "Spinner Switched 6": it woke although its component is
    // disabled.
    EXPECT_FALSE(sleeper->GetComponent<Spinner>()->enabled());
    // Loaded components carry the hooks of their type: neither has a per-frame hook, so the
    // frame walks past them, as it does for the same types added in code.
    GameObject* car = engine.ActiveScene().Find("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<AllFields>()->hooks(), HooksOf<AllFields>());
    // Spinner overrides Awake and still has a hook set of 0, so Awake is not counted among the
    // hooks.
    EXPECT_EQ(car->transform()->Find("LeftWheel")->gameObject()->GetComponent<Spinner>()->hooks(),
              0u);
}

TEST_F(ContentLoaderTest, ReloadingASceneBuildsFreshObjects) {
    GameObject* first = LoadMain();
    // The id is copied out before the second load, so the first object need not be touched again
    // afterwards.
    const std::uint64_t firstId = first->InstanceId();
    engine.LoadSceneNow("Main");
    GameObject* second = engine.ActiveScene().Find("Everything");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    EXPECT_EQ(second->GetComponent<AllFields>()->count, -3);
}

TEST_F(ContentLoaderTest, DataAssetsAreOneSharedRecord) {
    GameObject* everything = LoadMain();
    AssetRef<fixture::Tuning> tuning = library.LoadAsset<fixture::Tuning>("data/tuning.json");
    ASSERT_TRUE(tuning);
    // Equal addresses show that the scene and the direct request share one record.
    EXPECT_EQ(tuning.Get(), everything->GetComponent<AllFields>()->tuning.Get());
    // Must exist before the failing request below, so that the message is captured.
    LogCapture capture;
    // The file is sound and already loaded, but asking for it as another record type yields an
    // empty handle and a logged message.
    EXPECT_FALSE(library.LoadAsset<fixture::WaveSet>("data/tuning.json"));
    EXPECT_TRUE(
        capture.Contains("data/tuning.json: holds a Fixture.Tuning, not a Fixture.WaveSet"));
}

TEST_F(ContentLoaderTest, CopiesOfATemplateHaveIndependentTreesWithTheirOwnReferences) {
    Prefab car = library.LoadPrefab("prefabs/car.json");
    ASSERT_TRUE(car) << (library.Errors().empty() ? "" : library.Errors()[0]);
    // Loading a template wakes nothing; the entries counted below come from the two Instantiate
    // calls.
    EXPECT_TRUE(AwakeLog().empty());
    GameObject* a = Instantiate(car);
    GameObject* b = Instantiate(car);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->scene(), &engine.ActiveScene());
    EXPECT_EQ(AwakeLog().size(), 6u);  // two spinners and the car's fields, per copy

    // ASSERT returns from the lambda alone, so a missing wheel in one copy does not stop the check
    // of the other.
    auto check = [&](GameObject* copy) {
        Transform* left = copy->transform()->Find("LeftWheel");
        Transform* right = copy->transform()->Find("RightWheel");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        auto* fields = copy->GetComponent<AllFields>();
        EXPECT_EQ(fields->other.Get(), left->Find("Hub")->gameObject());
        EXPECT_EQ(fields->spinner.Get(), right->gameObject()->GetComponent<Spinner>());
        EXPECT_EQ(fields->place.Get(), copy->transform()->Find("Body"));
        auto* spin = left->gameObject()->GetComponent<Spinner>();
        EXPECT_EQ(spin->hub.Get(), left->Find("Hub"));
        EXPECT_EQ(spin->partner.Get(), left->Find("Hub")->gameObject());
    };
    check(a);
    check(b);
    // The checks above look inside one copy at a time; this one rules out that both copies share a
    // hub.
    EXPECT_NE(a->GetComponent<AllFields>()->other.Get(), b->GetComponent<AllFields>()->other.Get());

    // Changing or destroying one copy leaves the other and the template alone.
    a->transform()->Find("LeftWheel")->gameObject()->GetComponent<Spinner>()->speed = 99;
    Destroy(a->transform()->Find("Body")->gameObject());
    // A frame is run so that the destruction has taken effect before the references are read.
    engine.RunFrame();
    // A reference to a destroyed object tests false, while the same field in the other copy and in
    // the template still finds its own Body.
    EXPECT_FALSE(a->GetComponent<AllFields>()->place);
    EXPECT_TRUE(b->GetComponent<AllFields>()->place);
    EXPECT_TRUE(car.Get()->GetComponent<AllFields>()->place);
    EXPECT_FLOAT_EQ(b->transform()->Find("LeftWheel")->gameObject()->GetComponent<Spinner>()->speed,
                    2);
    EXPECT_FLOAT_EQ(
        car.Get()->transform()->Find("LeftWheel")->gameObject()->GetComponent<Spinner>()->speed, 2);
}

TEST_F(ContentLoaderTest, LoadingATemplateTwiceGivesTheSameTemplate) {
    Prefab first = library.LoadPrefab("prefabs/wheel.json");
    // Counted after the first load, so any object built by the second load would change the
    // number.
    const std::size_t objects = engine.TemplateScene().objects().size();
    Prefab second = library.LoadPrefab("prefabs/wheel.json");
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(engine.TemplateScene().objects().size(), objects);
}

}  // namespace
}  // namespace platform
