// Hangars: a runway aircraft driving in flies to a parking point in 0.75 s and is replaced there
// by a squad aircraft carrying its power; the runner driving in hands every parked aircraft to
// the squad, once. The authored runway aircraft, conveyor lane and hangar play that out on
// their own: an aircraft that joins near the runner is parked before the runner arrives, and a
// shot one flashes.
#include "track/hangar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/register_types.h"
#include "core/register_types.h"
#include "economy/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/frame/register_types.h"
#include "platform/render/particles.h"
#include "tests/track/runway_scene.h"
#include "track/hit_flash.h"
#include "track/register_types.h"

namespace runway_test {
namespace {

using Haptics::HapticPreset;

// The hangar's front face is at z = 50; its parking points are at z = 51, 52, 53, 54.
constexpr float kHangarZ = 50;

class HangarTest : public RunwayTest {
protected:
    void SetUp() override {
        BuildRunwayLevel();
        hangar = AddHangar({RunwayAirCraft::kConveyorX, 0, kHangarZ});
    }

    // A runway aircraft already on the lane, `metres` before the hangar's front face, driving;
    // the runner stays far behind, so it never joins of its own.
    RunwayParts Driving(float power, float metres = 1) {
        RunwayParts p = AddRunwayAirCraft(
            {.position = {RunwayAirCraft::kConveyorX, RunwayAirCraft::kConveyorHeight,
                          kHangarZ - 0.75f - metres},
             .health = power});
        engine.RunFrame();
        p.runway->SetHasFlySequenceEnded(true);
        return p;
    }

    bool Taken(const RunwayParts& p) const { return p.runway->isInBonus; }

    // Runs until the object is gone, keeping its last world position; false if it never went.
    bool RunUntilGone(GameObject* object, Vec3& last, double seconds) {
        platform::Ref<GameObject> ref = object;
        return RunUntil(
            [&] {
                if (ref)
                    last = ref->transform()->position();
                return !ref;
            },
            seconds);
    }

    Vec3 Point(int i) const {
        return hangar->destPoints.at(static_cast<std::size_t>(i))->position();
    }

    // The runner's body driven into the hangar (x within its volume, z past its front face), and
    // out of it sideways.
    void RunnerDrivesIn() {
        if (runnerBody == nullptr)
            AddRunnerBody();
        PlaceRunner(-2.5f, kHangarZ + 1);
        RunPhysicsStep();
    }
    void RunnerLeaves() {
        PlaceRunner(2.5f, kHangarZ + 1);
        RunPhysicsStep();
    }
    // Frames of 1/60 s until at least one fixed step of 0.02 s has run.
    void RunPhysicsStep() { engine.RunFrames(2); }

    bool InQueue(const PlaneAirCraft* a) const {
        return std::any_of(squad->airCraftList.begin(), squad->airCraftList.end(),
                           [a](const platform::Ref<PlaneAirCraft>& r) { return r == a; });
    }

    Hangar* hangar = nullptr;
};

TEST_F(HangarTest, ARunwayAircraftOfPower25FliesToPointZeroAndASquadAircraftOf25TakesItsPlace) {
    RunwayParts p = Driving(25);
    ASSERT_TRUE(RunUntil([&] { return Taken(p); }, 1));
    const double takenAt = engine.time();
    EXPECT_EQ(p.root->transform()->parent(), hangar->transform());
    EXPECT_FALSE(p.collider->enabled());
    EXPECT_FLOAT_EQ(hangar->runwayAirCraftPowerValue, 25);

    Vec3 last;
    ASSERT_TRUE(RunUntilGone(p.root, last, 2));
    EXPECT_NEAR(engine.time() - takenAt, 0.75, 1.5 * kFrame);
    EXPECT_TRUE(Near(last, Point(0) - Vec3(0, Hangar::kArrivalDrop, 0), 0.05f))
        << "it lands just below parking point 0";

    ASSERT_EQ(hangar->hangarAirCrafts.size(), 1u);
    PlaneAirCraft* parked = hangar->hangarAirCrafts[0].Get();
    ASSERT_NE(parked, nullptr);
    EXPECT_FLOAT_EQ(parked->Damage(), 25);
    EXPECT_TRUE(Near(parked->transform()->position(), Point(0), 1e-4f));
    EXPECT_NEAR(parked->transform()->localEulerAngles().y, 45, 1e-3f);
    EXPECT_FALSE(parked->MyCollider()->enabled());
    EXPECT_EQ(parked->StateController()->currentState, &parked->StateController()->SpawnState);
    EXPECT_TRUE(parked->damageTextChanger->dmgTextVert->gameObject()->activeSelf());
    EXPECT_FALSE(parked->damageTextChanger->dmgText->gameObject()->activeSelf());
    EXPECT_EQ(parked->damageTextChanger->dmgTextVert->text, "25");
    EXPECT_EQ(hangar->index, 1);
}

TEST_F(HangarTest, TheFlightShrinksTheAircraftToSixTenths) {
    RunwayParts p = Driving(10);
    ASSERT_TRUE(RunUntil([&] { return Taken(p); }, 1));
    engine.RunSeconds(0.7);
    EXPECT_NEAR(p.root->transform()->localScale().x, Hangar::kArrivalScale, 0.01f);
}

TEST_F(HangarTest, TheSameRunwayAircraftReportedTwiceIsTakenOnce) {
    RunwayParts p = Driving(25);
    ASSERT_TRUE(RunUntil([&] { return Taken(p); }, 1));
    p.runway->health = 99;
    hangar->OnTriggerEnter(*p.collider);
    EXPECT_FLOAT_EQ(hangar->runwayAirCraftPowerValue, 25);
    engine.RunSeconds(1);
    ASSERT_EQ(hangar->hangarAirCrafts.size(), 1u);
    EXPECT_FLOAT_EQ(hangar->hangarAirCrafts[0]->Damage(), 25);
    EXPECT_EQ(hangar->index, 1);
}

TEST_F(HangarTest, TwoArrivalsWithinOneFlightAimAtOnePointAndBothCarryTheLaterPower) {
    RunwayParts first = Driving(10, 1);
    RunwayParts second = Driving(30, 4);  // 0.3 s behind at 10 units a second
    ASSERT_TRUE(RunUntil([&] { return Taken(first); }, 1));
    const double firstTaken = engine.time();
    ASSERT_TRUE(RunUntil([&] { return Taken(second); }, 1));
    EXPECT_LT(engine.time() - firstTaken, Hangar::kArrivalSeconds);

    Vec3 firstLast, secondLast;
    ASSERT_TRUE(RunUntilGone(first.root, firstLast, 1));
    ASSERT_TRUE(RunUntilGone(second.root, secondLast, 1));
    const Vec3 landing = Point(0) - Vec3(0, Hangar::kArrivalDrop, 0);
    EXPECT_TRUE(Near(firstLast, landing, 0.05f));
    EXPECT_TRUE(Near(secondLast, landing, 0.05f)) << "both aimed at parking point 0";

    ASSERT_EQ(hangar->hangarAirCrafts.size(), 2u);
    EXPECT_FLOAT_EQ(hangar->hangarAirCrafts[0]->Damage(), 30);
    EXPECT_FLOAT_EQ(hangar->hangarAirCrafts[1]->Damage(), 30);
    EXPECT_TRUE(Near(hangar->hangarAirCrafts[0]->transform()->position(), Point(0), 1e-4f));
    EXPECT_TRUE(Near(hangar->hangarAirCrafts[1]->transform()->position(), Point(1), 1e-4f));
    EXPECT_EQ(hangar->index, 2);
}

TEST_F(HangarTest, TheRunnerEnteringAnEmptyHangarStillPausesTheSquad) {
    Touch();
    ASSERT_TRUE(squad->isShootStart);
    platform::LogCapture log;
    RunnerDrivesIn();
    EXPECT_TRUE(log.Contains("player entered hangar"));
    EXPECT_EQ(Felt(HapticPreset::HeavyImpact), 1u);
    EXPECT_FALSE(squad->isShootStart) << "the squad took the empty hand-over and paused";
}

TEST_F(HangarTest, TheRunnerTakesTheAuthoredAndTheArrivedAircraftIntoTheBackSlots) {
    PlaneAirCraft* authored = pool->GetFromPool();
    authored->SetDamage(7);
    hangar->hangarAirCrafts.push_back(authored);
    RunwayParts p = Driving(25);
    Vec3 last;
    ASSERT_TRUE(RunUntilGone(p.root, last, 2));
    PlaneAirCraft* arrived = hangar->hangarAirCrafts.at(1).Get();
    engine.RunSeconds(0.3);  // the arrival's own pop is over

    RunnerDrivesIn();
    // Both pop on entry: the spawn state swells them towards 1.5 again.
    engine.RunSeconds(0.05);
    EXPECT_GT(arrived->transform()->localScale().x, 1.05f);
    engine.RunSeconds(squad->swapAirCraftSpeed + 0.05);
    EXPECT_EQ(Queue(3), authored);
    EXPECT_EQ(Queue(2), arrived);
    EXPECT_FLOAT_EQ(squad->airCraftPowers[2], 25);
    EXPECT_FLOAT_EQ(squad->airCraftPowers[3], 7);
    EXPECT_TRUE(arrived->damageTextChanger->dmgText->gameObject()->activeSelf())
        << "in the squad it shows its horizontal label again";
    EXPECT_EQ(hangar->hangarAirCrafts.size(), 2u) << "the hangar keeps its list";
}

TEST_F(HangarTest, AnArrivalThatLandsAfterTheRunnerEnteredStaysParked) {
    RunwayParts p = Driving(25);
    ASSERT_TRUE(RunUntil([&] { return Taken(p); }, 1));
    engine.RunSeconds(0.3);
    RunnerDrivesIn();
    Vec3 last;
    ASSERT_TRUE(RunUntilGone(p.root, last, 1));
    ASSERT_EQ(hangar->hangarAirCrafts.size(), 1u);
    PlaneAirCraft* parked = hangar->hangarAirCrafts[0].Get();
    engine.RunSeconds(1.5);
    EXPECT_FALSE(InQueue(parked));
    EXPECT_TRUE(Near(parked->transform()->position(), Point(0), 1e-4f));
    EXPECT_TRUE(parked->damageTextChanger->dmgTextVert->gameObject()->activeSelf());
}

TEST_F(HangarTest, TheRunnerDrivingInAgainHandsNothingOverASecondTime) {
    RunwayParts p = Driving(25);
    Vec3 last;
    ASSERT_TRUE(RunUntilGone(p.root, last, 2));
    PlaneAirCraft* parked = hangar->hangarAirCrafts.at(0).Get();
    platform::LogCapture log;
    RunnerDrivesIn();
    engine.RunSeconds(squad->swapAirCraftSpeed + 0.2);  // the first swap is complete
    RunnerLeaves();
    RunnerDrivesIn();
    // Launching resumes 0.6 s after the first swap; until then the aircraft waits in slot 3.
    engine.RunSeconds(0.3);
    EXPECT_EQ(std::count_if(
                  log.Entries().begin(), log.Entries().end(),
                  [](const platform::LogEntry& e) { return e.text == "player entered hangar"; }),
              1);
    EXPECT_EQ(Felt(HapticPreset::HeavyImpact), 1u);
    ASSERT_EQ(Queue(3), parked);
    EXPECT_NEAR(parked->transform()->localScale().x, 1, 1e-3f)
        << "a second swap would be shrinking it away as the aircraft it replaces";
}

TEST_F(HangarTest, AFullHangarLetsAFurtherRunwayAircraftDrivePast) {
    Hangar* small = AddHangar({RunwayAirCraft::kConveyorX, 0, 80}, 2);
    platform::LogCapture log;
    std::vector<RunwayParts> arrivals;
    for (int i = 0; i < 3; ++i) {
        RunwayParts p = AddRunwayAirCraft(
            {.position = {RunwayAirCraft::kConveyorX, RunwayAirCraft::kConveyorHeight,
                          79.0f - 3.0f * static_cast<float>(i)},
             .health = 10.0f + static_cast<float>(i)});
        arrivals.push_back(p);
    }
    engine.RunFrame();
    for (RunwayParts& p : arrivals) p.runway->SetHasFlySequenceEnded(true);
    const platform::Ref<RunwayAirCraft> third = arrivals[2].runway;
    engine.RunSeconds(2);
    EXPECT_EQ(small->hangarAirCrafts.size(), 2u);
    EXPECT_EQ(small->index, 2);
    ASSERT_TRUE(third) << "the full hangar did not take it";
    EXPECT_FALSE(third->isInBonus);
    EXPECT_GT(third->transform()->position().z, 90) << "it drove on along the lane";
    EXPECT_TRUE(log.Contains("the hangar is full"));
}

TEST_F(HangarTest, OtherCollidersAreIgnored) {
    PlaneAirCraft* squadAirCraft = FlyAirCraftTo(Point(0), 5);
    GameObject* stray = engine.ActiveScene().CreateGameObject("Stray");
    stray->SetTag("RunwayAirCraft");  // tagged, but no runway aircraft on it
    stray->transform()->SetPosition(Point(1));
    stray->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    stray->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    engine.RunSeconds(0.5);
    EXPECT_EQ(hangar->index, 0);
    EXPECT_TRUE(hangar->hangarAirCrafts.empty());
    EXPECT_FALSE(pool->IsIdle(squadAirCraft));
    EXPECT_EQ(Felt(HapticPreset::HeavyImpact), 0u);
}

TEST(HangarEmptyPoint, AHangarWithoutParkingPointsAimsAtItself) {
    RunwayScene s;
    s.BuildRunwayLevel();
    Hangar* hangar = s.AddHangar({-3.2f, 0, 12}, 0);
    EXPECT_TRUE(Near(hangar->GetEmptyPoint(), Vec3(-3.2f, 0, 12), 1e-5f));
}

// The authored runway aircraft, lane and hangar in a level slice, placed as the level places
// them: the aircraft on the track at z = 40, the lane from z = 40 and the hangar at its end,
// 30 further; the runner runs at 6 units a second in the left third of the track.
class HangarContent : public RunwayTest {
protected:
    static constexpr float kAircraftZ = 40;
    static constexpr float kLaneLength = 30;
    static constexpr float kRunnerSpeed = 6;

    // The runner at (-2.5, 0, z), one frame later.
    void RunnerAt(float z) {
        PlaceRunner(-2.5f, z);
        engine.RunFrame();
    }

    void SetUp() override {
        platform::RegisterPlatformTypes(registry);
        RegisterEconomyTypes(registry);
        RegisterCoreTypes(registry);
        RegisterAircraftTypes(registry);
        RegisterTrackTypes(registry);
        content =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &engine);
        BuildRunwayLevel();
        AddRunnerBody();
    }

    GameObject* Place(const std::string& path, Vec3 at) {
        platform::Prefab prefab = content->LoadPrefab(path);
        for (const std::string& e : content->Errors()) ADD_FAILURE() << e;
        if (!prefab)
            return nullptr;
        GameObject* copy = platform::Instantiate(prefab);
        copy->transform()->SetPosition(at);
        return copy;
    }

    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> content;
};

TEST_F(HangarContent, ARunwayAircraftJoiningNearTheRunnerIsParkedBeforeTheRunnerArrives) {
    GameObject* aircraft = Place("prefabs/track/runway_aircraft.json", {-1, 0, kAircraftZ});
    GameObject* lane = Place("prefabs/track/conveyor_lane.json", {-3.2f, 0, kAircraftZ});
    GameObject* hangarObject =
        Place("prefabs/track/hangar.json", {-3.2f, 0, kAircraftZ + kLaneLength});
    ASSERT_TRUE(aircraft && lane && hangarObject);
    auto* pickup = aircraft->GetComponent<RunwayAirCraft>();
    auto* hangar = hangarObject->GetComponent<Hangar>();
    ASSERT_TRUE(pickup && hangar);
    ASSERT_EQ(hangar->destPoints.size(), 4u);
    EXPECT_TRUE(aircraft->CompareTag("RunwayAirCraft"));
    EXPECT_GT(pickup->speed, kRunnerSpeed);
    engine.RunFrame();
    const float power = pickup->Health();
    ASSERT_GT(power, 0);
    const platform::Ref<RunwayAirCraft> taken = pickup;

    // The runner runs from z = 0 until its body's front face reaches the hangar's.
    const float hangarFront = hangarObject->transform()->position().z;
    float z = 0;
    while (runnerBody->position().z + 0.4f < hangarFront) {
        z += kRunnerSpeed * kFrame;
        RunnerAt(z);
    }
    EXPECT_FALSE(taken) << "the hangar took the runway aircraft in";
    EXPECT_EQ(hangar->hangarAirCrafts.size(), 1u) << "parked before the runner reached the hangar";
    while (runnerBody->position().z < hangarFront + 1) {
        z += kRunnerSpeed * kFrame;
        RunnerAt(z);
    }
    ASSERT_EQ(hangar->hangarAirCrafts.size(), 1u);
    PlaneAirCraft* parked = hangar->hangarAirCrafts[0].Get();
    EXPECT_FLOAT_EQ(parked->Damage(), power);
    EXPECT_EQ(parked->damageTextChanger->dmgTextVert->text, DamageTextChanger::FormatDamage(power));
    engine.RunSeconds(squad->swapAirCraftSpeed + 0.05);
    EXPECT_EQ(Queue(3), parked) << "the runner took it into the squad";
}

// A squad aircraft flown into the shipped runway aircraft flashes it and throws its sparks;
// the flash is over a tenth of a second later.
TEST_F(HangarContent, AShotRunwayAircraftFlashesAndThrowsSparks) {
    GameObject* aircraft = Place("prefabs/track/runway_aircraft.json", {0, 0, kAircraftZ});
    ASSERT_NE(aircraft, nullptr);
    auto* flash = aircraft->GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(flash->burst.Get(), nullptr);
    EXPECT_TRUE(flash->burst->transform()->IsChildOf(aircraft->transform()));
    engine.RunFrame();
    auto* pickup = aircraft->GetComponent<RunwayAirCraft>();
    const float power = pickup->Health();
    FlyAirCraftTo({0, 0.5f, kAircraftZ}, 3);
    ASSERT_TRUE(RunUntil([&] { return pickup->Health() > power; }, 0.5));
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_GT(flash->burst->particleCount(), 0);
    engine.RunSeconds(0.15);
    EXPECT_FALSE(flash->IsFlashing());
}

}  // namespace
}  // namespace runway_test
