// The aircraft pool: copies made at start, handed out oldest-returned first, grown only when
// empty; a return resets the aircraft and may leave an explosion where it was, taken from the
// explosions the pool made at its start; a second pool steps aside; the killer volume returns
// what enters it.
#include "aircraft/plane_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "aircraft/plane_killer.h"
#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

// Takes aircraft from the level's pool and gives them back, then reads the outcome from the pool's
// two lists, the aircraft's parts and the explosion objects in the scene. BuildLevel has to run
// first in a test, since it creates the pool and lets the squad draw its four aircraft, so the
// idle count a test begins with is poolCount less four. From then on a copy moves between
// pooledObjects and objectsInUse. Explosions are counted by object name, which lets the tests see
// the ones in play as well as the parked ones.
class PoolTest : public AircraftLevel {
protected:
    // Explosion copies at the scene's root: the playing ones, or all of them (parked included).
    int Explosions(bool playingOnly = true) {
        int n = 0;
        for (const auto& o : engine.ActiveScene().objects()) {
            if (o->name() == "Explosion(Clone)" && !o->transform()->parent() &&
                (o->activeSelf() || !playingOnly))
                ++n;
        }
        return n;
    }
    void ParkPlayingExplosions() {
        // Gathers the explosions before parking them, so the scene's object list is not being
        // walked while Park works on the objects in it.
        std::vector<GameObject*> playing;
        for (const auto& o : engine.ActiveScene().objects()) {
            if (o->name() == "Explosion(Clone)" && o->activeSelf())
                playing.push_back(o.get());
        }
        for (GameObject* o : playing) engine.Park(o);
    }
};

TEST_F(PoolTest, StartMakesCountInactiveCopiesUnderThePool) {
    BuildLevel({.poolCount = 12});
    // The squad took four of the twelve at its start.
    EXPECT_EQ(pool->Size(), 12);
    // The idle and the handed-out copies make up the total: 8 + 4 = 12.
    EXPECT_EQ(pool->pooledObjects.size(), 8u);
    EXPECT_EQ(pool->objectsInUse.size(), 4u);
    for (const auto& ref : pool->pooledObjects) {
        EXPECT_FALSE(ref->gameObject()->activeSelf());
        EXPECT_EQ(ref->transform()->parent(), pool->transform());
    }
}

TEST_F(PoolTest, AnEmptyPoolMakesACopyAndHandsTheSameOneBackAfterItsReturn) {
    BuildLevel({.poolCount = 0});
    ASSERT_EQ(pool->Size(), 4);  // the squad's four were made on demand
    // With no idle copy left this call has to make the fifth aircraft. Once returned it is the one
    // idle copy, so the next call must hand out the same pointer and leave the size at five.
    PlaneAirCraft* a = pool->GetFromPool();
    EXPECT_EQ(pool->Size(), 5);
    pool->ReturnToPool(a, false);
    EXPECT_EQ(pool->GetFromPool(), a);
    EXPECT_EQ(pool->Size(), 5);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(PoolTest, IdleCopiesGoOutOldestReturnedFirst) {
    // The squad holds all four copies, so a, b and c are made on demand and the idle list starts
    // empty. They go back as b, c, a, an order that differs from both the order of taking and its
    // reverse, so neither of those could pass for oldest returned first.
    BuildLevel({.poolCount = 4});
    PlaneAirCraft* a = pool->GetFromPool();
    PlaneAirCraft* b = pool->GetFromPool();
    PlaneAirCraft* c = pool->GetFromPool();
    pool->ReturnToPool(b, false);
    pool->ReturnToPool(c, false);
    pool->ReturnToPool(a, false);
    EXPECT_EQ(pool->GetFromPool(), b);
    EXPECT_EQ(pool->GetFromPool(), c);
    EXPECT_EQ(pool->GetFromPool(), a);
}

TEST_F(PoolTest, AReturnResetsDamageStateColliderAndTrail) {
    BuildLevel();
    AircraftParts p = PartsOf(pool->GetFromPool());
    // Damage, runway and launch state move the aircraft away from its idle values first; otherwise
    // the checks after the return could pass without any reset.
    p.plane->SetDamage(45);
    p.plane->SetRunwayController(runway);
    p.states->ChangeState(p.states->LaunchState);
    ASSERT_TRUE(p.collider->enabled());
    pool->ReturnToPool(p.plane, false);
    EXPECT_FALSE(p.root->activeSelf());
    EXPECT_FLOAT_EQ(p.plane->Damage(), 0);
    EXPECT_EQ(VisibleModel(p), 0);
    EXPECT_EQ(p.horizontal->text, "0");
    EXPECT_EQ(p.states->currentState, &p.states->SpawnState);
    EXPECT_FALSE(p.collider->enabled());
    for (auto* t : p.trails) EXPECT_FALSE(t->enabled());
    EXPECT_EQ(Explosions(), 0);
    // The take-off it was on ends with the return: taken out again, it stays where it is put.
    PlaneAirCraft* again = pool->GetFromPool();
    while (again != p.plane) again = pool->GetFromPool();
    // Idle copies that were returned earlier go out first, so the loop above draws until this one
    // comes round. Detached and placed by hand, it would be carried off within the second if the
    // old take-off were still driving it.
    p.root->transform()->SetParent(nullptr, true);
    p.root->transform()->SetPosition({7, 0, 7});
    engine.RunSeconds(1);
    EXPECT_EQ(p.root->transform()->position(), Vec3(7, 0, 7));
    EXPECT_EQ(p.states->currentState, &p.states->SpawnState);
}

TEST_F(PoolTest, AnExplodingReturnLeavesOneExplosionWhereTheAircraftWas) {
    BuildLevel();
    PlaneAirCraft* a = pool->GetFromPool();
    // Detached from the pool so that the aircraft stands free in the world, and put at a spot no
    // default position could match by chance.
    a->transform()->SetParent(nullptr, true);
    a->transform()->SetPosition({3, 2, 40});
    pool->ReturnToPool(a, true);
    ASSERT_EQ(Explosions(), 1);
    for (const auto& o : engine.ActiveScene().objects()) {
        if (o->name() != "Explosion(Clone)" || !o->activeSelf())
            continue;
        EXPECT_EQ(o->transform()->position(), Vec3(3, 2, 40));
        // The explosion takes the aircraft's position and has the identity rotation, written here
        // with w first.
        EXPECT_EQ(o->transform()->rotation(), platform::Quat(1, 0, 0, 0));
    }
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(a->transform()->position(), Vec3(3, 2, 40)) << "parented keeping its world pose";
}

TEST_F(PoolTest, ExplosionsComeFromTheCopiesMadeAtStartAndServeAgainOnceTheyHavePlayed) {
    BuildLevel({.poolCount = 12});
    const int made = pool->explosionCopies;
    // A round has two explosions playing together, so the pool needs more than two copies for the
    // later counts to mean anything.
    ASSERT_GT(made, 2);
    EXPECT_EQ(Explosions(false), made);
    EXPECT_EQ(Explosions(), 0);
    for (int round = 0; round < 3; ++round) {
        // Each pass takes an aircraft and returns it at once with an explosion. Three rounds of
        // two make six explosions, while the total, parked ones included, must stay at the number
        // made at start.
        for (int i = 0; i < 2; ++i) pool->ReturnToPool(pool->GetFromPool(), true);
        EXPECT_EQ(Explosions(), 2) << "round " << round;
        ParkPlayingExplosions();  // as the shipped effect does once it has played
        engine.RunFrame();
        EXPECT_EQ(Explosions(), 0) << "round " << round;
    }
    EXPECT_EQ(Explosions(false), made) << "no explosion was made in play";
}

TEST_F(PoolTest, ASecondReturnOfAnIdleCopyIsIgnored) {
    BuildLevel({.poolCount = 6});
    PlaneAirCraft* a = pool->GetFromPool();
    pool->ReturnToPool(a, true);
    pool->ReturnToPool(a, true);
    // Both calls ask for an explosion, so a count of two would mean that the second return was
    // carried out although the copy was already idle.
    EXPECT_EQ(Explosions(), 1);
    EXPECT_EQ(pool->Size(), 6);
    PlaneAirCraft* x = pool->GetFromPool();
    PlaneAirCraft* y = pool->GetFromPool();
    EXPECT_NE(x, y) << "one copy handed to two users";
}

TEST_F(PoolTest, AnAircraftTakenOutWithinPointTwoSecondsStillFinishesItsPop) {
    BuildLevel();
    PlaneAirCraft* a = pool->GetFromPool();
    pool->ReturnToPool(a, false);
    // These 0.05 s are 3 frames at 60 per second. With the 12 frames below that makes 15, or 0.25
    // s since the return, enough for a 0.2 s pop to end even though the aircraft was taken out in
    // between.
    engine.RunSeconds(0.05);
    PlaneAirCraft* again = pool->GetFromPool();
    while (again != a) again = pool->GetFromPool();
    float peak = 0;
    for (int i = 0; i < 12; ++i) {
        engine.RunFrame();
        peak = std::max(peak, a->transform()->localScale().x);
    }
    // The peak is sampled once a frame and can miss the exact top of the curve, hence a wider
    // tolerance than for the final scale.
    EXPECT_NEAR(peak, 1.5f, 0.02f);
    EXPECT_NEAR(a->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(PoolTest, ReturnAllItemsToPoolMakesEveryHandedOutCopyIdle) {
    BuildLevel({.poolCount = 6});
    // The pointer is dropped on purpose: the pool finds the copy through its own list. With the
    // squad's four that makes five in use and one idle, and all six must end up idle.
    pool->GetFromPool();
    pool->ReturnAllItemsToPool();
    EXPECT_TRUE(pool->objectsInUse.empty());
    EXPECT_EQ(pool->pooledObjects.size(), 6u);
    for (const auto& ref : pool->pooledObjects) EXPECT_FALSE(ref->gameObject()->activeSelf());
}

TEST_F(PoolTest, ASecondPoolStepsAsideAndTheFirstKeepsServing) {
    BuildLevel({.poolCount = 6});
    platform::GameObject* other = engine.ActiveScene().CreateGameObject("Pool2");
    auto* second = other->AddComponent<PlanePool>();
    // The second pool gets a count and a prefab before its first frame, so having no children
    // proves that it stepped aside rather than that it had nothing to copy.
    second->count = 3;
    second->objectToPool = pool->objectToPool;
    engine.RunFrame();
    EXPECT_EQ(PlanePool::Instance(), pool);
    EXPECT_EQ(other->transform()->childCount(), 0) << "the duplicate made copies";
    EXPECT_TRUE(other->GetComponents<PlanePool>().empty()) << "the duplicate stays";
    EXPECT_TRUE(other->IsAlive()) << "only the component goes, not its object";
}

TEST_F(PoolTest, AnAircraftFromOutsideThePoolIsTakenIn) {
    BuildLevel({.poolCount = 4});
    AircraftParts parked = BuildAircraft(engine.ActiveScene(), StandardThresholds());
    // This aircraft was built by the fixture and is in neither pool list. One frame lets it start
    // before it is returned.
    engine.RunFrame();
    pool->ReturnToPool(parked.plane, false);
    EXPECT_TRUE(pool->IsIdle(parked.plane));
    EXPECT_EQ(parked.root->transform()->parent(), pool->transform());
}

TEST_F(PoolTest, TheKillerVolumeReturnsEnteringAircraftWithoutAnExplosion) {
    BuildLevel();
    platform::GameObject* killerObject = engine.ActiveScene().CreateGameObject("PlaneKiller");
    killerObject->transform()->SetPosition({0, 1, 30});
    auto* box = killerObject->AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    // One unit deep around z 30, the volume spans z 29.5 to 30.5, and the aircraft starts at z 25
    // facing it.
    box->SetSize({20, 10, 1});
    killerObject->AddComponent<PlaneKiller>();
    AircraftParts p = PartsOf(pool->GetFromPool());
    p.root->transform()->SetParent(nullptr, true);
    p.root->transform()->SetPositionAndRotation({0, 1, 25}, platform::Quat(1, 0, 0, 0));
    // A range of 100 keeps the aircraft from diving before it reaches the volume.
    player->fireRange = 100;
    p.states->ChangeState(p.states->FlyState);
    engine.RunSeconds(0.6);
    EXPECT_TRUE(pool->IsIdle(p.plane));
    EXPECT_EQ(Explosions(), 0);
    // At 10 units per second, 0.6 s of free flight would end at z 31. Staying below 30 shows that
    // the return also stopped the flight.
    EXPECT_LT(p.root->transform()->position().z, 30.0f);
}

}  // namespace
}  // namespace aircraft_test
