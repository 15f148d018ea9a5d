// The shipped end road: the builder prefab lays out fifteen coloured, numbered segments of
// three targets each with the health table and sets its gun after the last; an aircraft flown
// into a shipped target wears it down once and is taken back by the target's money carpet; the
// shipped marker hides its camera and glides to the stored best.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aircraft/register_types.h"
#include "core/high_score_controller.h"
#include "core/register_types.h"
#include "economy/register_types.h"
#include "endgame/register_types.h"
#include "persistence/register_types.h"
#include "persistence/save_data.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"
#include "shell/register_types.h"
#include "stats/register_types.h"
#include "tests/endgame/end_game_scene.h"
#include "track/register_types.h"
#include "track/roll_money.h"

namespace endgame_test {
namespace {

// The constructor registers the component types and opens the content library on the fixture's
// engine, and SetUp then builds the managers. Place loads a prefab by path, instantiates it in the
// active scene and runs its start steps. From there the tests treat the copy like a hand-built
// object, flying pooled aircraft into it, moving the runner or letting time pass. Numbers such as
// health and lengths come from the prefab unless a test overwrites them.
class EndRoadContentTest : public EndGameSceneTest {
protected:
    EndRoadContentTest() {
        platform::RegisterPlatformTypes(registry);
        RegisterPersistenceTypes(registry);
        RegisterStatsTypes(registry);
        RegisterShellTypes(registry);
        RegisterCoreTypes(registry);
        RegisterEconomyTypes(registry);
        RegisterTrackTypes(registry);
        RegisterAircraftTypes(registry);
        RegisterEndgameTypes(registry);
        library =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &engine);
    }

    // A copy of the shipped prefab at `at`, every start step run; null when it does not load.
    GameObject* Place(const std::string& path, const Vec3& at) {
        // A load can record errors and still return a prefab, so each error is reported as a
        // failure before the null check.
        const platform::Prefab prefab = library->LoadPrefab(path);
        for (const std::string& e : library->Errors()) ADD_FAILURE() << e;
        if (!prefab)
            return nullptr;
        engine.BeginBuild();
        GameObject* copy = platform::Instantiate(prefab);
        // The position is set before EndBuild, so the start steps that lay out children or read
        // the transform see the final place.
        copy->transform()->SetPosition(at);
        engine.EndBuild();
        // One frame is not enough for the road: its builder creates segments, and those create
        // targets, each with a start step of its own.
        engine.RunFrames(3);
        return copy;
    }

    // Declared before the library, so it is constructed first and destroyed last. The engine
    // belongs to a base class and outlives both.
    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> library;
};

TEST_F(EndRoadContentTest, TheShippedRoadLaysOutFifteenArmedSegmentsAndItsGun) {
    GameObject* road = Place("prefabs/endgame/end_road.json", {0, 0, 253});
    ASSERT_NE(road, nullptr);
    auto* creator = road->GetComponent<EndGameCreator>();
    ASSERT_NE(creator, nullptr);
    // The run manager must end up holding this same builder, not just any instance.
    EXPECT_EQ(game->CurrentEndGameCreator(), creator);
    std::vector<EndRoadController*> segments;
    // The checks below rely on the tag search returning segments in layout order, the nearest
    // first.
    for (GameObject* s : platform::FindGameObjectsWithTag("EndRoad"))
        segments.push_back(s->GetComponent<EndRoadController>());
    ASSERT_EQ(segments.size(), 15u);
    EXPECT_EQ(segments.back()->objectHealths, 99000);
    EXPECT_EQ(segments.front()->objectHealths, 4);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Labels count from 1 while the index counts from 0, so they run from "x 1" to "x 15".
        EXPECT_EQ(segments[i]->multiplyText->text, "x " + std::to_string(i + 1));
        EXPECT_EQ(segments[i]->objectList.size(), 3u);
    }
    // The checker piece is centred on the road's origin, so half its length lies ahead of z 253.
    // The first segment's centre is half a segment further: lengths of 6 and 8 would put it at 253
    // + 3 + 4 = 260.
    const float roadStart = 253 + creator->checkerHeight * 0.5f;
    EXPECT_GT(creator->roadHeight, 0);
    EXPECT_NEAR(segments.front()->transform()->position().z, roadStart + creator->roadHeight * 0.5f,
                1e-3f);
    GameObject* gun = creator->gun.Get();
    ASSERT_NE(gun, nullptr);
    // An active parent is needed as well as the gun's own flag, because this checks the whole
    // hierarchy.
    EXPECT_TRUE(gun->activeInHierarchy());
    EXPECT_GT(gun->transform()->position().z, segments.back()->transform()->position().z);
}

// Flown at 10 units per second down the middle anchor, as a launched aircraft flies.
TEST_F(EndRoadContentTest, AnAircraftFlownIntoAShippedTargetHitsItOnceAndTheCarpetTakesIt) {
    GameObject* copy = Place("prefabs/endgame/end_target.json", {0, 0, 30});
    ASSERT_NE(copy, nullptr);
    auto* target = copy->GetComponent<EndGameTargetController>();
    ASSERT_NE(target, nullptr);
    // This replaces the health the prefab started with. The label and the money carpet are set up
    // again with the same 25, so all three agree before the first shot.
    target->objectHealth = 25;
    target->UpdateHealth();
    target->rollMoney->Init(25);
    for (int shot = 1; shot <= 3; ++shot) {
        SCOPED_TRACE(shot);
        PlaneAirCraft* plane = Aircraft(10);
        plane->transform()->SetPosition({0, 1.4f, 27});
        // The aircraft starts 3 units short of the target. Sixty frames is an upper limit, and the
        // loop ends as soon as the aircraft is deactivated.
        for (int frame = 0; frame < 60 && plane->gameObject()->activeSelf(); ++frame) {
            plane->transform()->Translate({0, 0, 10 * aircraft_test::kFrame}, true);
            engine.RunFrame();
        }
        EXPECT_FALSE(plane->gameObject()->activeSelf()) << "taken back by the carpet";
        // The health goes 15, 5, -5. A second hit from the same aircraft on its way through would
        // take off 20 and fail here.
        EXPECT_FLOAT_EQ(target->objectHealth, 25 - 10.0f * shot) << "below 0 inside, shown as 0";
        EXPECT_EQ(target->isExplosion, shot == 3);
    }
    PlaneAirCraft* through = Aircraft(10);
    through->transform()->SetPosition({0, 1.4f, 27});
    // This loop has no early exit, so the aircraft covers the same path for the full sixty frames
    // and must still be active afterwards.
    for (int frame = 0; frame < 60; ++frame) {
        through->transform()->Translate({0, 0, 10 * aircraft_test::kFrame}, true);
        engine.RunFrame();
    }
    EXPECT_TRUE(through->gameObject()->activeSelf()) << "flies through a used-up target";
    // The runner arrives at a collapsed target, so the barrel is hidden and the completion count
    // stays at 0.
    RunnerTo({0, 0, 30});
    EXPECT_FALSE(target->barrel->activeSelf()) << "collected";
    EXPECT_EQ(completed, 0);
}

TEST_F(EndRoadContentTest, TheShippedMarkerHidesItsCameraAndGlidesToTheStoredBest) {
    // The best is stored before the marker is placed, so it is already there when the marker's
    // start step runs.
    Reusable::Save::SaveData::SetHighScore(17);
    GameObject* marker = Place("prefabs/endgame/high_score_marker.json", {0, 0, 0});
    ASSERT_NE(marker, nullptr);
    auto* controller = marker->GetComponent<HighScoreController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->sing.Get(), nullptr);
    ASSERT_NE(controller->highScoreCamera.Get(), nullptr);
    EXPECT_FALSE(controller->highScoreCamera->activeSelf());
    // With the three frames from Place, this leaves slightly more than 1.4 seconds for the glide
    // from z 0 to 17.
    engine.RunSeconds(1.4);
    EXPECT_NEAR(marker->transform()->localPosition().z, 17, 1e-3f);
}

}  // namespace
}  // namespace endgame_test
