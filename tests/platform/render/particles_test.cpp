// Particle systems: counts over time from rate and bursts, lifetimes, looping cycles, stop with
// and without clearing, play-on-awake, a one-shot switched off and on, gravity, child systems, the
// particle cap, and that effects never draw on the game's random numbers.
#include "platform/render/particles.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

class ParticlesTest : public ::testing::Test {
protected:
    ParticleSystem* Make(const char* name, bool playOnAwake = false, Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name, parent);
        go->SetActive(false);  // author the fields before it wakes
        auto* p = go->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->rateOverTime = 0;
        return p;
    }
    Engine engine;
};

TEST_F(ParticlesTest, RateEmitsAtItsPaceAndLifetimeCapsTheCount) {
    ParticleSystem* p = Make("smoke");
    p->rateOverTime = 30;
    p->startLifetime = 0.5f;
    p->duration = 5;
    p->gameObject()->SetActive(true);
    p->Play();
    engine.RunSeconds(0.25);
    EXPECT_NEAR(p->particleCount(), 7, 1);
    engine.RunSeconds(1.0);  // steady state: rate x lifetime
    EXPECT_NEAR(p->particleCount(), 15, 1);
    EXPECT_TRUE(p->isEmitting());
}

TEST_F(ParticlesTest, ABurstFiresOnceAndItsParticlesDieTogether) {
    ParticleSystem* p = Make("hit");
    p->bursts = {{0, 25, 1, 0}};
    p->startLifetime = 0.4f;
    p->duration = 0.5f;
    p->gameObject()->SetActive(true);
    p->Play();
    EXPECT_EQ(p->particleCount(), 0);  // emission happens in the frame's LateUpdate
    engine.RunFrame();
    EXPECT_EQ(p->particleCount(), 25);
    engine.RunSeconds(0.3);
    EXPECT_EQ(p->particleCount(), 25);
    engine.RunSeconds(0.2);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());  // a once cycle with nothing left stops by itself
}

TEST_F(ParticlesTest, RepeatedBurstsAndLoopingCycles) {
    ParticleSystem* p = Make("firework");
    p->bursts = {{0.1f, 4, 3, 0.1f}};  // at 0.1, 0.2, 0.3 of each cycle
    p->startLifetime = 10;
    p->duration = 0.5f;
    p->looping = true;
    p->gameObject()->SetActive(true);
    p->Play();
    engine.RunSeconds(0.35);
    EXPECT_EQ(p->particleCount(), 12);
    engine.RunSeconds(0.5);  // the second cycle's three bursts
    EXPECT_EQ(p->particleCount(), 24);
}

TEST_F(ParticlesTest, StartDelayHoldsEmission) {
    ParticleSystem* p = Make("late");
    p->bursts = {{0, 5, 1, 0}};
    p->startDelay = 0.5f;
    p->gameObject()->SetActive(true);
    p->Play();
    engine.RunSeconds(0.4);
    EXPECT_EQ(p->particleCount(), 0);
    engine.RunSeconds(0.2);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticlesTest, StopLetsParticlesFinishUnlessCleared) {
    ParticleSystem* p = Make("trail");
    p->rateOverTime = 60;
    p->startLifetime = 1;
    p->duration = 5;
    p->gameObject()->SetActive(true);
    p->Play();
    engine.RunSeconds(0.5);
    const int live = p->particleCount();
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    engine.RunSeconds(0.25);
    EXPECT_LE(p->particleCount(), live);
    engine.RunSeconds(1.0);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    engine.RunSeconds(0.5);
    p->Stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticlesTest, PlayOnAwakeStartsWhenTheObjectWakes) {
    ParticleSystem* p = Make("ambient", true);
    p->rateOverTime = 20;
    p->looping = true;
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    engine.RunSeconds(1.0);
    EXPECT_NEAR(p->particleCount(), 20, 1);
}

// A one-shot effect switched off after its burst and on again (a reused explosion) plays its
// burst afresh instead of resuming a spent one, and its particles of before are gone.
TEST_F(ParticlesTest, SwitchedOffAndOnAgainAOneShotPlaysAfresh) {
    ParticleSystem* p = Make("blast", true);
    p->duration = 0.3f;
    p->startLifetime = 1.0f;
    p->bursts = {{0, 12, 1, 0.1f}};
    p->gameObject()->SetActive(true);
    engine.RunSeconds(0.5);
    ASSERT_EQ(p->particleCount(), 12);
    ASSERT_FALSE(p->isEmitting());
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 0);
    engine.RunFrame();
    EXPECT_EQ(p->particleCount(), 12);
}

TEST_F(ParticlesTest, GravityPullsParticlesDown) {
    ParticleSystem* p = Make("sparks");
    p->shape = ParticleShape::Point;
    p->startSpeed = 0;
    p->gravityModifier = 1;
    p->startLifetime = 5;
    p->gameObject()->SetActive(true);
    p->Emit(3);
    engine.RunSeconds(1.0);
    for (const Vec3& pos : p->positions()) EXPECT_NEAR(pos.y, -9.81f * 0.5f, 0.3f);
}

TEST_F(ParticlesTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make("group");
    ParticleSystem* child = Make("spark", false, parent->transform());
    child->gameObject()->SetActive(true);
    parent->gameObject()->SetActive(true);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
}

TEST_F(ParticlesTest, TheCapHoldsAndColoursFollowTheStartColour) {
    ParticleSystem* p = Make("cap");
    p->maxParticles = 10;
    p->startColor = {0, 1, 0, 1};
    p->fadeOut = true;
    p->startLifetime = 2;
    p->gameObject()->SetActive(true);
    p->Emit(50);
    EXPECT_EQ(p->particleCount(), 10);
    engine.RunSeconds(1.0);
    for (const Color& c : p->colors()) {
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_NEAR(c.a, 0.5f, 0.02f);  // half its life gone
    }
}

TEST_F(ParticlesTest, EffectsLeaveTheGameRandomSequenceAlone) {
    engine.Seed(42);
    const int expected = Random::Range(0, 1000000);
    engine.Seed(42);
    ParticleSystem* p = Make("noise");
    p->shape = ParticleShape::Sphere;
    p->gameObject()->SetActive(true);
    p->Emit(100);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

}  // namespace
}  // namespace platform
