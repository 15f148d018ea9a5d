// Hot reload: changed templates and data assets are read again before a scene restart,
// handles follow the new versions, users of a changed file are rebuilt, and a faulty edit
// changes nothing.
#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "tests/fixtures/memory_content.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

using fixture::AllFields;
using fixture::Spinner;

// Edits files held in memory while a game is loaded, calls Reload, and checks what handles,
// templates and the running scene then show. The content forms a chain: the scene's Holder uses a
// tuning asset and the car template, and the car nests the wheel template. Tests change one link
// and look at the others. A successful Reload updates templates and assets at once, but a changed
// scene file shows only after LoadSceneNow.
class ContentReloadTest : public ::testing::Test, public MemoryContent {
protected:
    ContentReloadTest() {
        fixture::RegisterFixtureTypes(registry);
        source.Set("prefabs/wheel.json",
                   R"({"components": [{"type": "Fixture.Spinner", "speed": 2}]})");
        source.Set("prefabs/car.json", R"({"name": "Car", "children": [
            {"prefab": "prefabs/wheel.json", "name": "Wheel"}]})");
        source.Set("data/tuning.json", R"({"type": "Fixture.Tuning", "speed": 1})");
        source.Set("scenes/Main.json", R"({"objects": [{"name": "Holder", "components": [
            {"type": "Fixture.AllFields", "tuning": {"asset": "data/tuning.json"},
             "prefab": {"prefab": "prefabs/car.json"}}]}]})");
        source.Set("build.json", R"({"scenes": ["Main"]})");
        // All files must be in place by now, since the scene, its asset and its templates are read
        // from them.
        EXPECT_TRUE(library.LoadGame());
        engine.LoadSceneNow("Main");
    }

    // Looks the component up afresh on each call, because loading the scene again replaces the
    // object. Gives null when the scene has no Holder.
    AllFields* Holder() {
        GameObject* holder = engine.ActiveScene().Find("Holder");
        return holder != nullptr ? holder->GetComponent<AllFields>() : nullptr;
    }
    // Requires a child named Wheel that carries a Spinner; the steps in between are not checked.
    static float WheelSpeed(const GameObject& car) {
        return car.transform()->Find("Wheel")->gameObject()->GetComponent<Spinner>()->speed;
    }
};

TEST_F(ContentReloadTest, NothingChangedIsANoOp) {
    // The address is kept because a needless rebuild would give an equal car at another address.
    GameObject* car = Holder()->prefab.Get();
    EXPECT_TRUE(library.Reload());
    EXPECT_EQ(Holder()->prefab.Get(), car);
}

TEST_F(ContentReloadTest, ChangedAssetIsSeenByHandlesAndTheRestartedScene) {
    // This handle is taken before the edit and not renewed, so the 8 read through it below proves
    // that existing handles follow the new version.
    AssetRef<fixture::Tuning> held = Holder()->tuning;
    ASSERT_FLOAT_EQ(held->speed, 1);
    source.Set("data/tuning.json", R"({"type": "Fixture.Tuning", "speed": 8})");
    ASSERT_TRUE(library.Reload());
    EXPECT_FLOAT_EQ(held->speed, 8);
    engine.LoadSceneNow("Main");
    EXPECT_FLOAT_EQ(Holder()->tuning->speed, 8);
}

TEST_F(ContentReloadTest, ChangedNestedTemplateRebuildsTheTemplatesThatNestIt) {
    Prefab car = Holder()->prefab;
    GameObject* oldCar = car.Get();
    // Three views of one template: the Prefab handle moves on to the new version, the raw pointer
    // serves to compare addresses, and this Ref tells whether the old object still exists.
    const Ref<GameObject> oldHandle(oldCar);
    ASSERT_FLOAT_EQ(WheelSpeed(*oldCar), 2);
    source.Set("prefabs/wheel.json",
               R"({"components": [{"type": "Fixture.Spinner", "speed": 5}]})");
    ASSERT_TRUE(library.Reload());
    ASSERT_TRUE(car);
    // The car's own file was not edited; it is rebuilt because it nests the wheel.
    EXPECT_NE(car.Get(), oldCar);
    EXPECT_FLOAT_EQ(WheelSpeed(*car.Get()), 5);
    GameObject* copy = Instantiate(car);
    EXPECT_FLOAT_EQ(WheelSpeed(*copy), 5);
    // The old template is checked after a frame has run, when its destruction has taken effect.
    engine.RunFrame();
    EXPECT_FALSE(oldHandle) << "the replaced template is destroyed";
}

TEST_F(ContentReloadTest, FaultyEditKeepsEverythingAsItWas) {
    Prefab car = Holder()->prefab;
    GameObject* oldCar = car.Get();
    // This edit is sound by itself. It is paired with a faulty one to show that a reload takes all
    // changes or none, so the wheel must stay at 2.
    source.Set("prefabs/wheel.json",
               R"({"components": [{"type": "Fixture.Spinner", "speed": 9}]})");
    source.Set("data/tuning.json", R"({"type": "Fixture.Tuning", "speed": "fast"})");
    LogCapture capture;
    EXPECT_FALSE(library.Reload());
    // The scene file is unchanged but is listed too, because it uses the faulty asset.
    EXPECT_EQ(library.Errors(),
              (std::vector<std::string>{
                  "data/tuning.json: /speed: expected a number, got \"fast\"",
                  "scenes/Main.json: /objects/0/components/0/tuning/asset: data asset "
                  "\"data/tuning.json\" has faults"}));
    EXPECT_TRUE(capture.Contains("Content reload kept the previous content"));
    EXPECT_EQ(car.Get(), oldCar);
    EXPECT_FLOAT_EQ(WheelSpeed(*car.Get()), 2);
    EXPECT_FLOAT_EQ(Holder()->tuning->speed, 1);

    // Once the fault is fixed, the next reload takes both edits.
    source.Set("data/tuning.json", R"({"type": "Fixture.Tuning", "speed": 3})");
    EXPECT_TRUE(library.Reload());
    // The wheel was not edited again: its 9 was held back by the failed reload and is still picked
    // up now.
    EXPECT_FLOAT_EQ(WheelSpeed(*car.Get()), 9);
    // The scene was not loaded again, so the running Holder sees the 3 through the handle it
    // already had.
    EXPECT_FLOAT_EQ(Holder()->tuning->speed, 3);
}

TEST_F(ContentReloadTest, DeletedFileKeepsThePreviousVersion) {
    source.Remove("prefabs/wheel.json");
    LogCapture capture;
    // A file that is gone counts as a fault, not as a request to drop the template.
    EXPECT_FALSE(library.Reload());
    EXPECT_TRUE(capture.Contains("prefabs/wheel.json: file not found"));
    EXPECT_FLOAT_EQ(WheelSpeed(*Holder()->prefab.Get()), 2);
}

TEST_F(ContentReloadTest, ChangedSceneFileIsUsedAtTheNextLoad) {
    source.Set("scenes/Main.json", R"({"objects": [{"name": "Replacement"}]})");
    // Reload accepts the new scene file but leaves the objects already running alone.
    ASSERT_TRUE(library.Reload());
    EXPECT_NE(engine.ActiveScene().Find("Holder"), nullptr) << "the running scene stays";
    engine.LoadSceneNow("Main");
    EXPECT_EQ(engine.ActiveScene().Find("Holder"), nullptr);
    EXPECT_NE(engine.ActiveScene().Find("Replacement"), nullptr);
}

}  // namespace
}  // namespace platform
