// The firework loop: a controller joins the level canvases' list on creation and leaves it when
// destroyed; started, it shows every system and then plays exactly one of them, picked at
// random, at the end of every cycle, all of them in time. The shipped fireworks burst into
// small sparks that spread, fall and die out.
#include "shell/firework_particles_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "persistence/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "platform/render/particles.h"
#include "shell/level_canvas_manager.h"
#include "shell/register_types.h"

namespace {

using platform::GameObject;
using platform::ParticleSystem;

// Runs a real engine frame by frame and reads the particle state back from it, first for groups
// built by hand, then for the fireworks prefab loaded from the content folder. MakeFireworks
// records its systems in the fixture's list and Playing filters that list, so the cycle checks
// look at the systems themselves and not at what the controller reports. The prefab test sets up
// its own engine and type registry, then measures one burst at growing ages with MeanHeight and
// Reach.
class FireworkParticlesControllerTest : public ::testing::Test {
protected:
    FireworkParticlesController* MakeFireworks(int systems) {
        GameObject* group = engine.ActiveScene().CreateGameObject("fireworks");
        // The group stays off while its list is filled and is switched on last, so the controller
        // does not become active with a half-built list.
        group->SetActive(false);
        auto* fireworks = group->AddComponent<FireworkParticlesController>();
        for (int i = 0; i < systems; ++i) {
            GameObject* burst = engine.ActiveScene().CreateGameObject("burst", group->transform());
            burst->SetActive(false);
            ParticleSystem* system = burst->AddComponent<ParticleSystem>();
            // Otherwise showing the object could start the system by itself, and the test could
            // not tell that from a pick by the controller.
            system->playOnAwake = false;
            fireworks->particleSystems.emplace_back(system);
            particles.push_back(system);
        }
        group->SetActive(true);
        return fireworks;
    }
    std::vector<ParticleSystem*> Playing() const {
        std::vector<ParticleSystem*> playing;
        for (ParticleSystem* system : particles) {
            if (system->isPlaying())
                playing.push_back(system);
        }
        return playing;
    }

    platform::Engine engine;
    // Plain pointers to systems owned by the engine's scene, gathered over the calls to
    // MakeFireworks. Playing reads through them, so it must not be called once one of the groups
    // has been destroyed.
    std::vector<ParticleSystem*> particles;
};

TEST_F(FireworkParticlesControllerTest, AControllerJoinsTheCanvasListOnCreationAndLeavesWhenGone) {
    auto* canvases =
        engine.ActiveScene().CreateGameObject("canvases")->AddComponent<LevelCanvasManager>();
    FireworkParticlesController* first = MakeFireworks(1);
    FireworkParticlesController* second = MakeFireworks(1);
    ASSERT_EQ(canvases->FireworkParticlesControllers().size(), 2u);
    EXPECT_EQ(canvases->FireworkParticlesControllers()[0].Get(), first);
    EXPECT_EQ(canvases->FireworkParticlesControllers()[1].Get(), second);
    platform::Destroy(first->gameObject());
    // The list is read after a frame has run, and the entry left is compared with the second
    // controller, so removing the wrong one would show.
    engine.RunFrame();
    ASSERT_EQ(canvases->FireworkParticlesControllers().size(), 1u);
    EXPECT_EQ(canvases->FireworkParticlesControllers()[0].Get(), second);
}

TEST_F(FireworkParticlesControllerTest, EachCycleEndsWithExactlyOneRandomSystemPlaying) {
    FireworkParticlesController* fireworks = MakeFireworks(3);
    constexpr int kFramesPerCycle = 30;  // a cycle delay of 0.5 s
    fireworks->StartParticle(0.5f);
    for (ParticleSystem* system : particles) EXPECT_TRUE(system->gameObject()->activeSelf());
    std::set<ParticleSystem*> played;
    // With an even pick among three systems, the chance that 40 cycles miss one is about 3 *
    // (2/3)^40, below one in a million. The length also exposes drift: the last burst must still
    // land on frame 1200 (40 * 30).
    for (int cycle = 0; cycle < 40; ++cycle) {
        engine.RunFrames(kFramesPerCycle - 1);
        EXPECT_TRUE(Playing().empty()) << "cycle " << cycle << " fired early";
        engine.RunFrame();
        const std::vector<ParticleSystem*> playing = Playing();
        ASSERT_EQ(playing.size(), 1u) << "cycle " << cycle;
        played.insert(playing[0]);
        // Stopped here so that this cycle's burst is not still playing when the next cycle checks
        // for silence.
        for (ParticleSystem* system : particles) system->Stop(true, true);
    }
    EXPECT_EQ(played.size(), particles.size()) << "every system gets its turn";
}

TEST_F(FireworkParticlesControllerTest, AGroupWithoutSystemsSaysSoWhenStarted) {
    FireworkParticlesController* fireworks = MakeFireworks(0);
    platform::LogCapture capture;
    fireworks->StartParticle(0.5f);
    // 90 frames are 1.5 s, three cycle lengths, so a single entry shows that the error is not
    // repeated per cycle.
    engine.RunFrames(90);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
}

// An empty system gives 0, which avoids a division by zero.
float MeanHeight(const ParticleSystem& system) {
    float sum = 0;
    for (const platform::Vec3& p : system.positions()) sum += p.y;
    return system.positions().empty() ? 0 : sum / static_cast<float>(system.positions().size());
}

// Distance from the emitter to its farthest particle, 0 when there is none.
float Reach(const ParticleSystem& system) {
    float reach = 0;
    for (const platform::Vec3& p : system.positions())
        reach = std::max(reach, glm::length(p - system.transform()->position()));
    return reach;
}

TEST(ShippedFireworksTest, EachBurstThrowsSmallSparksThatSpreadFallAndDieOut) {
    platform::Engine engine;
    platform::TypeRegistry registry;
    platform::RegisterPlatformTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterShellTypes(registry);
    platform::ContentLibrary library(registry, WINGRUN_SOURCE_CONTENT, &engine);
    const platform::Prefab prefab = library.LoadPrefab("prefabs/fx/fireworks.json");
    for (const std::string& e : library.Errors()) ADD_FAILURE() << e;
    ASSERT_TRUE(prefab);
    GameObject* copy = platform::Instantiate(prefab);
    auto* fireworks = copy->GetComponent<FireworkParticlesController>();
    ASSERT_NE(fireworks, nullptr);
    ASSERT_FALSE(fireworks->particleSystems.empty());
    engine.RunFrame();
    // A 60 s cycle keeps the random pick out of this test, which covers less than 4 s. The bursts
    // measured below therefore come from the systems being shown at the start.
    fireworks->StartParticle(60);
    engine.RunFrames(3);
    for (const auto& ref : fireworks->particleSystems) {
        const ParticleSystem& burst = *ref;
        SCOPED_TRACE(burst.gameObject()->name());
        ASSERT_GE(burst.particleCount(), 50) << "a burst of many sparks, not a few discs";
        for (std::size_t i = 0; i < burst.positions().size(); ++i)
            EXPECT_LT(burst.size(i), 0.5f) << "a spark, not a disc";
    }
    const ParticleSystem& first = *fireworks->particleSystems[0];
    const float startReach = Reach(first);
    engine.RunSeconds(0.5);
    EXPECT_GT(Reach(first), startReach + 2) << "the sparks spread";
    const float high = MeanHeight(first);
    engine.RunSeconds(0.7);
    EXPECT_LT(MeanHeight(first), high) << "and fall";
    // Brings the age of the bursts to about 3.75 s: 3 frames, then 0.5, 0.7 and 2.5 s.
    engine.RunSeconds(2.5);
    for (const ParticleSystem* system : copy->GetComponentsInChildren<ParticleSystem>())
        EXPECT_EQ(system->particleCount(), 0) << system->gameObject()->name() << " dies out";
}

}  // namespace
