// The aircraft states: the spawn pop, the launch switches, straight flight for the fire range
// at 10 units per second, the dive to height 0.8 three units on with its explosion and return,
// and the once-only end animation.
#include "aircraft/state_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

// Fixture around one pooled aircraft, held in free, whose states the tests switch directly instead
// of going through the squad. With a fire range of 4 at 10 units per second, a flight reaches its
// dive after about 0.4 s.
class StateTest : public AircraftLevel {
protected:
    void SetUp() override {
        LevelOptions o;
        o.fireRange = 4;
        BuildLevel(o);
        free = PartsOf(pool->GetFromPool());
    }

    // An aircraft flying from `from`, facing +z, free-standing.
    void Fly(const Vec3& from) {
        // The pose is set before the state change because the flight takes its start position and
        // range on entry; moving the aircraft afterwards would leave the end point where it was.
        free.root->transform()->SetParent(nullptr, true);
        free.root->transform()->SetPositionAndRotation(from, platform::Quat(1, 0, 0, 0));
        free.states->ChangeState(free.states->FlyState);
    }

    // The largest uniform scale seen over `frames` frames.
    float PeakScale(int frames) {
        // Reads the scale after each frame and on x alone, so it sees a peak just when a frame
        // lands on it. 20 frames are a third of a second.
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            peak = std::max(peak, free.root->transform()->localScale().x);
        }
        return peak;
    }

    // Counts by object name, so a renamed explosion prefab would give 0, and a check that expects
    // no explosion would then pass without testing anything.
    int ExplosionCount() {
        int n = 0;
        for (const auto& o : engine.ActiveScene().objects()) {
            if (o->name() == "Explosion(Clone)" && o->activeSelf())  // playing, not parked
                ++n;
        }
        return n;
    }

    AircraftParts free;
};

TEST_F(StateTest, SpawnPopsToOneAndAHalfAndBackWithTheColliderOff) {
    // Switched on first, so that finding it off afterwards is the work of the state's entry.
    free.collider->SetEnabled(true);
    free.states->ChangeState(free.states->SpawnState);
    EXPECT_FALSE(free.collider->enabled());
    EXPECT_NEAR(PeakScale(20), 1.5f, 1e-4f);
    EXPECT_NEAR(free.root->transform()->localScale().y, 1.0f, 1e-5f);
}

TEST_F(StateTest, SpawningTwiceInARowPlaysThePopTwice) {
    free.states->ChangeState(free.states->SpawnState);
    EXPECT_NEAR(PeakScale(20), 1.5f, 1e-4f);
    // Changing to the state that is already current must still run its entry, or the second pop
    // would not play.
    free.states->ChangeState(free.states->SpawnState);
    EXPECT_NEAR(PeakScale(20), 1.5f, 1e-4f);
    EXPECT_EQ(free.states->currentState, &free.states->SpawnState);
}

TEST_F(StateTest, ChangeStateRunsExitOfTheOldStateFirst) {
    Fly({0, 5, 0});
    // Set by hand, with no frame run before the check, so the flag can have been cleared only by
    // the state change.
    free.states->FlyState.hasDead = true;
    free.states->ChangeState(free.states->SpawnState);
    EXPECT_FALSE(free.states->FlyState.hasDead);
}

TEST_F(StateTest, FlightGoesStraightAtTenUnitsPerSecondForTheFireRange) {
    Fly({2, 5, 10});
    EXPECT_TRUE(free.collider->enabled());
    EXPECT_EQ(free.root->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(free.states->FlyState.distance, 4);
    engine.RunSeconds(0.3);
    const Vec3 p = free.root->transform()->position();
    // 10 + 0.3 * 10 = 13, still short of the end point at 10 + 4 = 14, so the dive must not have
    // begun.
    EXPECT_NEAR(p.z, 13.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 5);
    EXPECT_FALSE(free.states->FlyState.hasDead);
}

TEST_F(StateTest, TheDiveStartsPastTheRangeAndEndsAtHeightPointEightThreeUnitsOn) {
    Fly({1, 5, 0});
    // The dive begins in the frame whose forward step takes z past start + range; it starts
    // from where that step ended.
    float diveZ = -1;
    // Negative means no dive yet, which works because the flight starts at z 0 and moves forward.
    // The limit of 60 frames ends the loop if the dive never comes.
    for (int i = 0; i < 60 && diveZ < 0; ++i) {
        // Taken before the frame, since the dive's own path may already have moved the aircraft by
        // the time the flag is seen; adding one flight step gives the point where the dive began.
        const float before = free.root->transform()->position().z;
        engine.RunFrame();
        if (free.states->FlyState.hasDead)
            diveZ = before + 10.0f * kFrame;
    }
    EXPECT_GT(diveZ, 4.0f);
    // One step is 10 / 60, about 0.167, so 24 steps reach almost exactly 4. The small tolerance
    // absorbs the rounding that decides between the 24th and 25th frame.
    EXPECT_LE(diveZ - 10.0f * kFrame, 4.0f + 1e-4f) << "it flew a frame too far";
    EXPECT_FALSE(free.collider->enabled());
    for (int i = 0; i < 60 && free.root->activeSelf(); ++i) engine.RunFrame();
    ASSERT_FALSE(free.root->activeSelf());
    // Returned to the pool where the dive ended: height 0.8, three units on.
    const Vec3 end = free.root->transform()->position();
    EXPECT_NEAR(end.y, 0.8f, 1e-3f);
    EXPECT_NEAR(end.z, diveZ + 3.0f, 1e-3f);
    EXPECT_NEAR(end.x, 1.0f, 1e-3f);
    EXPECT_EQ(ExplosionCount(), 1);
}

TEST_F(StateTest, AfterTheDiveTheAircraftIsBackInThePoolReset) {
    // Damage and trails are given non-default values so that their reset on return can be seen.
    free.plane->SetDamage(45);
    free.plane->SetTrailEnabled(true);
    Fly({0, 5, 0});
    // Two seconds are ample for the 0.4 s flight and the dive after it.
    engine.RunSeconds(2);
    EXPECT_TRUE(pool->IsIdle(free.plane));
    EXPECT_EQ(free.root->transform()->parent(), pool->transform());
    EXPECT_FLOAT_EQ(free.plane->Damage(), 0);
    EXPECT_EQ(free.states->currentState, &free.states->SpawnState);
    EXPECT_FALSE(free.collider->enabled());
    EXPECT_EQ(free.horizontal->text, "0");
    for (auto* t : free.trails) EXPECT_FALSE(t->enabled());
    // Where it exploded: the playing explosion copy stands at the dive's end.
    platform::GameObject* boom = nullptr;
    for (const auto& o : engine.ActiveScene().objects()) {
        if (o->name() == "Explosion(Clone)" && o->activeSelf())
            boom = o.get();
    }
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->transform()->position().y, 0.8f, 1e-3f);
    // The explosion has no parent, so it does not depend on the aircraft, which is inactive by
    // now.
    EXPECT_EQ(boom->transform()->parent(), nullptr);
}

TEST_F(StateTest, ADiveFromHeightFiveEndsAtPointEight) {
    Fly({0, 5, 0});
    float lowest = 5;
    // Has no frame limit: it ends when the aircraft is deactivated. The last height sampled is
    // from before the final frame, hence the wider tolerance of 0.05.
    while (free.root->activeSelf()) {
        lowest = std::min(lowest, free.root->transform()->position().y);
        engine.RunFrame();
    }
    EXPECT_NEAR(lowest, 0.8f, 0.05f);
}

TEST_F(StateTest, ZeroFireRangeDivesInTheFirstFrameThatMoves) {
    // Must come before Fly, which takes the range on entry. The first step of about 0.167 already
    // exceeds 0.
    player->fireRange = 0;
    Fly({0, 5, 0});
    engine.RunFrame();
    EXPECT_TRUE(free.states->FlyState.hasDead);
}

TEST_F(StateTest, TheRangeIsTakenAtEntry) {
    Fly({0, 5, 0});
    player->fireRange = 30;
    // 0.6 s is 6 units, past the 4 taken at entry but far short of 30, so a dive shows that the
    // later change was ignored.
    engine.RunSeconds(0.6);
    EXPECT_TRUE(free.states->FlyState.hasDead);
}

TEST_F(StateTest, AHitDuringFlightReturnsAtOnceAndTheNextFlightStartsClean) {
    Fly({0, 5, 0});
    engine.RunSeconds(0.5);
    // After 5 units the aircraft is past its range of 4 and into the dive, so the return below
    // interrupts a path that is still running.
    ASSERT_TRUE(free.states->FlyState.hasDead);
    pool->ReturnToPool(free.plane, true);
    EXPECT_FALSE(free.states->FlyState.hasDead);
    EXPECT_FALSE(free.root->activeSelf());
    // Taken out again mid-dive, it no longer dives: the pool stopped the dive's path.
    PlaneAirCraft* again = pool->GetFromPool();
    while (again != free.plane) again = pool->GetFromPool();
    Fly({0, 5, 0});
    engine.RunSeconds(0.2);
    // A leftover dive path would pull the height below 5. Two units of flight are within the range
    // of 4, so no new dive can explain a drop.
    EXPECT_NEAR(free.root->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(free.root->transform()->position().z, 2.0f, 1e-3f);
}

TEST_F(StateTest, LaunchSwitchesColliderAndActiveTrailOnAndTakesTheRunway) {
    free.plane->SetDamage(25);
    free.plane->SetRunwayController(runway);
    free.states->ChangeState(free.states->LaunchState);
    EXPECT_TRUE(free.collider->enabled());
    // The trail at index 2 is the one expected for a damage of 25.
    EXPECT_TRUE(free.trails[2]->enabled());
    EXPECT_EQ(free.states->LaunchState.runwayController.Get(), runway);
    EXPECT_EQ(free.states->LaunchState.planeAirCraft.Get(), free.plane);
    EXPECT_TRUE(runway->tween.IsActive());
}

TEST_F(StateTest, LaunchWithoutRunwayIsReportedAndFliesAtOnce) {
    platform::LogCapture log;
    free.plane->SetRunwayController(nullptr);
    free.states->ChangeState(free.states->LaunchState);
    // No frame has run, so the launch state's entry itself changes to the fly state: ChangeState
    // must cope with being called again from inside a state's entry.
    EXPECT_EQ(free.states->currentState, &free.states->FlyState);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(StateTest, EndStateWaitsThenPunchesShrinksAndReturnsQuietlyOnce) {
    platform::LogCapture log;
    free.plane->SetTrailEnabled(true);
    free.states->ChangeState(free.states->EndState);
    EXPECT_TRUE(log.Contains("end state"));
    engine.RunSeconds(0.45);
    // The wait is still going at 0.45 s, so the scale is untouched; by 1.15 s in total the
    // animation and the return are over.
    EXPECT_FLOAT_EQ(free.root->transform()->localScale().x, 1);
    EXPECT_FALSE(free.states->EndState.isDead);
    engine.RunSeconds(0.7);
    EXPECT_TRUE(free.states->EndState.isDead);
    EXPECT_TRUE(pool->IsIdle(free.plane));
    EXPECT_EQ(ExplosionCount(), 0);
    // Entered again, the animation does not play a second time.
    PlaneAirCraft* again = pool->GetFromPool();
    while (again != free.plane) again = pool->GetFromPool();
    // isDead outlives the trip through the pool and blocks a replay. 1.5 s is longer than the
    // first run took, so a second one would have returned the aircraft by then.
    free.states->ChangeState(free.states->EndState);
    engine.RunSeconds(1.5);
    EXPECT_FALSE(pool->IsIdle(free.plane));
}

TEST(StateControllerCopyTest, ACopyRunsItsOwnStates) {
    platform::Engine engine;
    AircraftParts a = BuildAircraft(engine.ActiveScene(), StandardThresholds());
    a.states->ChangeState(a.states->EndState);
    platform::GameObject* copy = platform::Instantiate(*a.root);
    auto* states = copy->GetComponent<States>();
    // currentState points into the component itself, so a plain copy of the pointer would leave
    // the clone running the original's state.
    EXPECT_EQ(states->currentState, &states->EndState);
}

// Through Instantiate, the engine's clone path: every field of every state comes along, and the
// copy's states are its own.
TEST(StateControllerCopyTest, ACopyCarriesEveryFieldOfItsStates) {
    platform::Engine engine;
    AircraftParts a = BuildAircraft(engine.ActiveScene(), StandardThresholds());
    States& original = *a.states;
    // Entered before the fields are set, because entering the flight writes startPos and distance
    // and would overwrite the values below.
    original.ChangeState(original.FlyState);
    original.SpawnState.stockScale = Vec3(2, 3, 4);
    original.SpawnState.upScale = Vec3(5, 6, 7);
    original.FlyState.startPos = Vec3(1, 2, 3);
    original.FlyState.distance = 9.5f;
    original.FlyState.hasDead = true;
    original.EndState.time = 0.25f;
    original.EndState.cd = 1.75f;
    original.EndState.isDead = true;
    original.EndState.punchScale = Vec3(0.1f, 0.2f, 0.3f);

    platform::GameObject* copy = platform::Instantiate(*a.root);
    const States& states = *copy->GetComponent<States>();
    EXPECT_EQ(states.currentState, &states.FlyState);
    EXPECT_EQ(states.SpawnState.stockScale, Vec3(2, 3, 4));
    EXPECT_EQ(states.SpawnState.upScale, Vec3(5, 6, 7));
    EXPECT_EQ(states.FlyState.startPos, Vec3(1, 2, 3));
    // Exact comparison is right here, since the values are copied and not computed.
    EXPECT_EQ(states.FlyState.distance, 9.5f);
    EXPECT_TRUE(states.FlyState.hasDead);
    EXPECT_EQ(states.FlyState.planeAirCraft.Get(), copy->GetComponent<PlaneAirCraft>())
        << "a reference inside the aircraft follows the copy";
    EXPECT_EQ(states.EndState.time, 0.25f);
    EXPECT_EQ(states.EndState.cd, 1.75f);
    EXPECT_TRUE(states.EndState.isDead);
    EXPECT_EQ(states.EndState.punchScale, Vec3(0.1f, 0.2f, 0.3f));
    // Changed after the copy was made; a state shared between the two would now read 3.
    original.EndState.cd = 3;
    EXPECT_EQ(states.EndState.cd, 1.75f) << "the copy's states are its own";
}

}  // namespace
}  // namespace aircraft_test
