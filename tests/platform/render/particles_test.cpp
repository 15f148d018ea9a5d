// Particle systems: counts over time from rate and bursts, lifetimes, looping cycles, stop with
// and without clearing, play-on-awake, a one-shot switched off and on, gravity, child systems, the
// particle cap, that effects never draw on the game's random numbers, and that a system set to
// pause while unseen waits behind the camera or past the fog.
#include "platform/render/particles.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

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

TEST_F(ParticlesTest, TheCapHoldsAndColoursAndSizesFollowTheAgeOfEachParticle) {
    ParticleSystem* p = Make("cap");
    p->maxParticles = 10;
    p->startColor = {0, 1, 0, 1};
    p->fadeOut = true;
    p->startLifetime = 2;
    p->startSize = 0.4f;
    p->endSizeFactor = 0.5f;
    p->gameObject()->SetActive(true);
    p->Emit(50);
    EXPECT_EQ(p->particleCount(), 10);
    EXPECT_FLOAT_EQ(p->size(0), 0.4f);
    engine.RunSeconds(1.0);
    for (std::size_t i = 0; i < p->positions().size(); ++i) {
        const Color c = p->color(i);
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_NEAR(c.a, 0.5f, 0.02f);          // half its life gone
        EXPECT_NEAR(p->size(i), 0.3f, 0.005f);  // half way from 0.4 down to 0.2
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

// A looping sparkle at `z` on the axis of a camera at the origin looking down +z (fog complete
// at 100, far plane 300), run for a second.
struct UnseenCase {
    const char* where;
    float z;
    bool pauseUnseen;
    bool withCamera;
    bool runs;
};

TEST(ParticlesUnseenTest, ASystemSetToPauseWhileUnseenWaitsBehindTheCameraOrPastTheFog) {
    const UnseenCase cases[] = {
        {"in sight", 50, true, true, true},
        {"behind the camera", -50, true, true, false},
        {"past the fog", 200, true, true, false},
        {"behind, but reaching past the near plane", -0.5f, true, true, true},
        {"reaching into the last of the fog", 100.5f, true, true, true},
        {"behind a camera, not set to pause", -50, false, true, true},
        {"set to pause, with no camera", -50, true, false, true},
    };
    for (const UnseenCase& c : cases) {
        SCOPED_TRACE(c.where);
        Engine local;
        GameObject* eye = local.ActiveScene().CreateGameObject("eye");
        eye->SetActive(false);
        auto* camera = eye->AddComponent<Camera>();
        camera->fogEnd = 100;
        camera->farClipPlane = 300;
        eye->SetActive(c.withCamera);
        GameObject* go = local.ActiveScene().CreateGameObject("sparkle");
        go->transform()->SetPosition({0, 0, c.z});
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->looping = true;
        p->rateOverTime = 10;
        p->startSpeed = 0.5f;
        p->startLifetime = 0.5f;
        p->shapeRadius = 0.5f;
        p->pauseUnseen = c.pauseUnseen;
        go->SetActive(true);
        local.RunSeconds(1.0);
        EXPECT_EQ(p->particleCount() > 0, c.runs);
        EXPECT_EQ(p->time() > 0, c.runs);
        if (!c.runs) {
            go->transform()->SetPosition({0, 0, 20});  // brought into sight, it carries on
            local.RunSeconds(0.5);
            EXPECT_GT(p->particleCount(), 0);
        }
    }
}

}  // namespace
}  // namespace platform
