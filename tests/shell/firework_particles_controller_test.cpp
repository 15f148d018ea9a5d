// The firework loop: a controller joins the level canvases' list on creation and leaves it when
// destroyed; started, it shows every system and then plays exactly one of them, picked at
// random, at the end of every cycle, all of them in time.
#include "shell/firework_particles_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/particles.h"
#include "shell/level_canvas_manager.h"

namespace {

using platform::GameObject;
using platform::ParticleSystem;

// Drives the firework controller frame by frame and watches which particle systems play.
// MakeFireworks builds a group with its controller and the requested number of bursts, and records
// the systems in the fixture so that Playing can filter them. Time passes only through the
// engine's frames, so a cycle delay becomes an exact frame count and the tests can tell the frame
// before a burst from the frame of the burst.
class FireworkParticlesControllerTest : public ::testing::Test {
protected:
    FireworkParticlesController* MakeFireworks(int systems) {
        GameObject* group = engine.ActiveScene().CreateGameObject("fireworks");
        // The group stays inactive until its list is filled, so the controller first becomes
        // active with its systems already in place.
        group->SetActive(false);
        auto* fireworks = group->AddComponent<FireworkParticlesController>();
        for (int i = 0; i < systems; ++i) {
            GameObject* burst = engine.ActiveScene().CreateGameObject("burst", group->transform());
            // The burst starts hidden, which lets a test see that StartParticle is what shows it.
            burst->SetActive(false);
            ParticleSystem* system = burst->AddComponent<ParticleSystem>();
            // Otherwise showing the burst could start it too, and Playing would report a system
            // the controller had not picked.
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
    // Raw pointers gathered over every MakeFireworks call. Playing dereferences each one, so use
    // it only while those groups are still alive.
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
    // Destruction takes effect during the frame, so the list is checked after it.
    engine.RunFrame();
    ASSERT_EQ(canvases->FireworkParticlesControllers().size(), 1u);
    EXPECT_EQ(canvases->FireworkParticlesControllers()[0].Get(), second);
}

TEST_F(FireworkParticlesControllerTest, EachCycleEndsWithExactlyOneRandomSystemPlaying) {
    FireworkParticlesController* fireworks = MakeFireworks(3);
    // 0.5 s at 60 frames per second is 30 frames: 29 must stay quiet and the 30th must play.
    constexpr int kFramesPerCycle = 30;  // a cycle delay of 0.5 s
    fireworks->StartParticle(0.5f);
    // Checked before any frame runs, so the systems must be shown by the call itself and not by
    // the first cycle.
    for (ParticleSystem* system : particles) EXPECT_TRUE(system->gameObject()->activeSelf());
    std::set<ParticleSystem*> played;
    for (int cycle = 0; cycle < 40; ++cycle) {
        engine.RunFrames(kFramesPerCycle - 1);
        EXPECT_TRUE(Playing().empty()) << "cycle " << cycle << " fired early";
        engine.RunFrame();
        const std::vector<ParticleSystem*> playing = Playing();
        ASSERT_EQ(playing.size(), 1u) << "cycle " << cycle;
        played.insert(playing[0]);
        // Resets the scene for the next cycle; a burst still playing would fail the early check or
        // count as a second system.
        for (ParticleSystem* system : particles) system->Stop(true, true);
    }
    // With three systems and 40 even, independent picks, the chance of missing one is about 3 *
    // (2/3)^40, well under one in a million.
    EXPECT_EQ(played.size(), particles.size()) << "every system gets its turn";
}

TEST_F(FireworkParticlesControllerTest, AGroupWithoutSystemsSaysSoWhenStarted) {
    FireworkParticlesController* fireworks = MakeFireworks(0);
    platform::LogCapture capture;
    fireworks->StartParticle(0.5f);
    // 90 frames cover three cycles of 0.5 s, so a single entry shows that the error is not
    // repeated per cycle.
    engine.RunFrames(90);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
}

}  // namespace
