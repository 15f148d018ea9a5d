// The level canvases: the start canvas once per application run (and again after a quit
// notification), the in-game canvas from the level start, the victory sequence (fireworks at
// the particle delay with a cycle delay by controller count, a random victory canvas and the
// success haptic after the end-screen delay), the defeat sequence, and the two ways out.
#include "shell/level_canvas_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/particles.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "shell/firework_particles_controller.h"
#include "shell/game_flow_actions.h"
#include "shell/haptic_manager.h"
#include "shell/level_loader.h"
#include "shell/level_manager.h"
#include "shell/save_system.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace {

using Haptics::HapticPreset;
using platform::GameObject;
using Reusable::Actions::GameFlowActions;
using Reusable::Managers::LevelType;

// Builds a whole level scene in code, raises the level events on its flow hub and checks which
// canvases are active, what the preferences hold and which haptics were recorded. A test
// constructs a CanvasScene, which only registers its scenes, then calls Load, which builds the
// level and fills the public pointers, and only then raises events and lets time pass with Run.
// Frames last 1/60 s, and the delays are tested from both sides: nothing yet two frames before the
// end, everything done one frame after it.
constexpr double kFrame = 1.0 / 60.0;

// One level scene: flow hub, save system, level manager, haptics, the four kinds of canvas, the
// manager and `fireworks` firework groups of one particle system each. Rebuilt at every load.
class CanvasScene {
public:
    // Nothing is built here, so winsStartActive can still be set before the first load. The
    // callbacks capture this object, so it must be alive whenever the engine loads one of the two
    // scenes.
    CanvasScene(platform::Engine& engine, int winCanvases, int fireworks)
        : winCanvases_(winCanvases), fireworks_(fireworks) {
        engine.RegisterScene("Level", [this](platform::Scene& scene) { Build(scene); });
        engine.RegisterScene("Next", [this](platform::Scene&) { ++nextLoads; });
        engine.SetBuildList({"Level", "Next"});
    }

    // These are null until the first load, and Build points them at the new objects on each later
    // one. A pointer copied out of here before a reload would refer to the old scene.
    GameFlowActions* flow = nullptr;
    LevelCanvasManager* manager = nullptr;
    GameObject *inGame = nullptr, *start = nullptr, *failed = nullptr;
    std::vector<GameObject*> wins;
    std::vector<platform::ParticleSystem*> particles;
    bool winsStartActive = false;
    int builds = 0;
    int nextLoads = 0;

    int ActiveWins() const {
        int count = 0;
        for (GameObject* win : wins) count += win->activeSelf() ? 1 : 0;
        return count;
    }

private:
    // Runs inside each load of the level scene. The tests compare the build count with the loads
    // they expect, to prove that a restart really rebuilt the scene.
    void Build(platform::Scene& scene) {
        ++builds;
        GameObject* managers = scene.CreateGameObject("Managers");
        flow = managers->AddComponent<GameFlowActions>();
        managers->AddComponent<Reusable::Save::SaveSystem>();
        managers->AddComponent<Reusable::Managers::LevelManager>()->testMode = true;
        auto* loader = managers->AddComponent<Reusable::Managers::LevelLoader>();
        // The tests have to remain in this scene until they call LoadNextLevel themselves.
        loader->preventLoadOnAwake = true;
        // One name with one matching status, which leaves "Next" as the scene to go to.
        loader->sceneNames = MakeAsset(GameData::StringList{{"Next"}});
        loader->sceneActiveStatus = MakeAsset(GameData::BooleanList{{true}});
        managers->AddComponent<HapticManager>()->hapticType = HapticType::CrossPlatform;

        // The start canvas begins hidden and the defeat canvas shown, the reverse of what a first
        // launch must display. The checks after loading therefore prove that the manager sets
        // both.
        inGame = Canvas(scene, "InGame", false);
        start = Canvas(scene, "Start", false);
        failed = Canvas(scene, "Failed", true);
        wins.clear();
        for (int i = 0; i < winCanvases_; ++i)
            wins.push_back(Canvas(scene, "Win", winsStartActive));

        // Created before the manager: the manager's execution order still wakes it first.
        particles.clear();
        for (int i = 0; i < fireworks_; ++i) {
            GameObject* group = scene.CreateGameObject("Fireworks");
            GameObject* burst = scene.CreateGameObject("Burst", group->transform());
            // Hidden at first, so the tests can see the controller show it when the fireworks
            // start.
            burst->SetActive(false);
            auto* system = burst->AddComponent<platform::ParticleSystem>();
            system->playOnAwake = false;
            particles.push_back(system);
            group->AddComponent<FireworkParticlesController>()->particleSystems = {system};
        }

        // The canvases are assigned after the component is added. This works because components
        // wake once the scene has been built, not while it is being put together.
        manager = scene.CreateGameObject("Canvases")->AddComponent<LevelCanvasManager>();
        manager->inGameCanvas = inGame;
        manager->levelStartCanvas = start;
        manager->levelFailedCanvas = failed;
        for (GameObject* win : wins) manager->levelWinCanvasList.emplace_back(win);
    }

    // A bare object without a canvas component is enough, since the tests look at nothing but its
    // active switch.
    static GameObject* Canvas(platform::Scene& scene, const char* name, bool active) {
        GameObject* canvas = scene.CreateGameObject(name);
        canvas->SetActive(active);
        return canvas;
    }

    int winCanvases_;
    int fireworks_;
};

class LevelCanvasManagerTest : public ::testing::Test {
protected:
    // Frames of 1/60 s covering `seconds`.
    void Run(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // The frame after the load lets the new scene settle. Haptics recorded up to then are dropped,
    // so the counts in a test cover just what happens after loading.
    void Load() {
        engine->LoadSceneNow("Level");
        engine->RunFrame();
        recorder.Clear();
    }
    // The fallback 12345 means that nothing is stored yet. It differs from the two values the
    // tests expect to be written: -1 once the start canvas has been left, 0 after a quit
    // notification.
    int StoredFlag() { return engine->prefs().GetInt("displayStartCanvas", 12345); }

    // The order of these members matters. The engine needs the folder's path and the device a
    // pointer to the recorder, so both are declared after what they use and are destroyed before
    // it.
    TempDataDir dir{"wingrun-canvases"};
    EngineOnDataDir engine{dir.path()};
    Haptics::RecordingHapticOutput recorder;
    Haptics::HapticDevice device{&recorder};
};

TEST_F(LevelCanvasManagerTest, TheStartCanvasShowsOncePerApplicationRunAndAgainAfterAQuit) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    EXPECT_TRUE(scene.start->activeSelf()) << "first scene after launch";
    EXPECT_FALSE(scene.inGame->activeSelf());
    EXPECT_FALSE(scene.failed->activeSelf());
    EXPECT_EQ(StoredFlag(), 12345) << "not shown yet: the player has not left it";
    scene.flow->LevelStarted();
    EXPECT_EQ(StoredFlag(), -1);

    // The reload is requested here and checked after the next frame.
    scene.manager->RestartLevel();
    engine->RunFrame();
    ASSERT_EQ(scene.builds, 2);
    EXPECT_FALSE(scene.start->activeSelf()) << "a restart in the same run";
    EXPECT_TRUE(scene.inGame->activeSelf());

    // Ended without a quit notification: the next launch shows no start canvas.
    engine.Restart();
    // The scenes are registered again for the restarted engine. The preferences come from the same
    // folder, so the stored -1 carries over and the in-game canvas shows at once.
    CanvasScene relaunched(*engine, 1, 0);
    Load();
    EXPECT_FALSE(relaunched.start->activeSelf());
    EXPECT_TRUE(relaunched.inGame->activeSelf());

    // The quit notification replaces -1 with 0, which makes the next launch show the start canvas
    // again.
    engine->NotifyQuit();
    EXPECT_EQ(StoredFlag(), 0);
    engine.Restart();
    CanvasScene afterQuit(*engine, 1, 0);
    Load();
    EXPECT_TRUE(afterQuit.start->activeSelf());
}

// On a first launch the offers record is created and the scene reloaded in the creation steps
// of the first scene: nobody saw that scene, so the reloaded one shows the start canvas.
TEST_F(LevelCanvasManagerTest, AReloadBeforeTheRunStartsShowsTheStartCanvasAgain) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    ASSERT_TRUE(scene.start->activeSelf());
    // Two reloads, giving build counts 2 and 3, show that repeating them does not use up the start
    // canvas. What ends its turn is the level start raised after the loop.
    for (int reload = 1; reload <= 2; ++reload) {
        scene.manager->RestartLevel();
        engine->RunFrame();
        ASSERT_EQ(scene.builds, 1 + reload);
        EXPECT_TRUE(scene.start->activeSelf()) << "reload " << reload;
        EXPECT_FALSE(scene.inGame->activeSelf()) << "reload " << reload;
    }
    scene.flow->LevelStarted();
    scene.manager->RestartLevel();
    engine->RunFrame();
    EXPECT_FALSE(scene.start->activeSelf()) << "left for the run: the next scene goes on";
    EXPECT_TRUE(scene.inGame->activeSelf());
}

TEST_F(LevelCanvasManagerTest, TheLevelStartSwitchesToTheInGameCanvas) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    ASSERT_TRUE(scene.start->activeSelf());
    // The canvases switch inside this call: no frame runs before the checks.
    scene.flow->LevelStarted();
    EXPECT_FALSE(scene.start->activeSelf());
    EXPECT_TRUE(scene.inGame->activeSelf());
    EXPECT_FALSE(scene.failed->activeSelf());
    EXPECT_EQ(scene.ActiveWins(), 0);
}

TEST_F(LevelCanvasManagerTest, VictoryShowsOneWinCanvasAndTheSuccessHapticAfterBothDelays) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    scene.flow->LevelStarted();
    scene.manager->FireworkParticlesControllers().clear();
    scene.flow->LevelCompleted(LevelType::LevelType_1);
    // The two waits follow one another, so the victory screen is due after their sum.
    const double both = scene.manager->particleWait + scene.manager->endScreenWait;
    Run(both - 2 * kFrame);
    EXPECT_EQ(scene.ActiveWins(), 0) << "with no fireworks both delays still pass";
    EXPECT_TRUE(scene.inGame->activeSelf());
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Success), 0u);
    // Two frames were still missing, so three more end one frame past the deadline. The extra
    // frame absorbs rounding in the waits.
    Run(3 * kFrame);
    EXPECT_EQ(scene.ActiveWins(), 1);
    EXPECT_FALSE(scene.inGame->activeSelf());
    EXPECT_FALSE(scene.start->activeSelf());
    EXPECT_FALSE(scene.failed->activeSelf());
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Success), 1u);
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Failure), 0u);
}

TEST_F(LevelCanvasManagerTest, DefeatShowsTheDefeatCanvasAndTheFailureHapticAfterTheEndDelay) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    scene.flow->LevelStarted();
    scene.flow->LevelFailed();
    // A defeat has no fireworks to wait for, so the end-screen delay counts alone, without the
    // particle delay.
    Run(scene.manager->endScreenWait - 2 * kFrame);
    EXPECT_FALSE(scene.failed->activeSelf());
    EXPECT_TRUE(scene.inGame->activeSelf());
    Run(3 * kFrame);
    EXPECT_TRUE(scene.failed->activeSelf());
    EXPECT_FALSE(scene.inGame->activeSelf());
    EXPECT_EQ(scene.ActiveWins(), 0);
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Failure), 1u);
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Success), 0u);
}

// Each controller's first firework goes off one cycle delay after the particle delay; the
// cycle delay is 0.5 s for each controller listed.
class FireworkCountTest : public LevelCanvasManagerTest,
                          public ::testing::WithParamInterface<int> {};

TEST_P(FireworkCountTest, EveryControllerStartsWithACycleDelayOfHalfASecondPerController) {
    const int count = GetParam();
    CanvasScene scene(*engine, 1, count);
    Load();
    // The controllers put themselves on this list while the scene wakes. The cycle delay is
    // derived from its size, so a wrong count here would make the timing below meaningless.
    ASSERT_EQ(scene.manager->FireworkParticlesControllers().size(),
              static_cast<std::size_t>(count));
    scene.flow->LevelCompleted(LevelType::LevelType_1);
    // One frame past the particle delay the controllers have been started: their systems are
    // visible, but the first cycle is still running.
    Run(scene.manager->particleWait + kFrame);
    for (platform::ParticleSystem* system : scene.particles) {
        EXPECT_TRUE(system->gameObject()->activeSelf()) << "shown when the fireworks start";
        EXPECT_FALSE(system->isPlaying());
    }
    // One controller gives 0.5 s or 30 frames, three give 1.5 s or 90 frames.
    const double cycleDelay = 0.5 * count;
    // Together with the extra frame above, this stops at frame 28 of 30 for one controller and at
    // 88 of 90 for three. The next three frames pass the end of the cycle.
    Run(cycleDelay - 3 * kFrame);
    for (platform::ParticleSystem* system : scene.particles) EXPECT_FALSE(system->isPlaying());
    Run(3 * kFrame);
    for (platform::ParticleSystem* system : scene.particles) EXPECT_TRUE(system->isPlaying());
}

// Two different counts are needed to tell a delay that grows with the number of controllers from a
// fixed one.
INSTANTIATE_TEST_SUITE_P(Controllers, FireworkCountTest, ::testing::Values(1, 3));

// With several victory canvases authored, every hide step turns all of them off, so the one a
// win showed never stays on screen into the next run.
TEST_F(LevelCanvasManagerTest, EveryHideStepTurnsOffEveryWinCanvas) {
    {
        CanvasScene scene(*engine, 3, 0);
        // Must be set before Load, because Build reads it when it creates the canvases.
        scene.winsStartActive = true;
        Load();
        EXPECT_EQ(scene.ActiveWins(), 0) << "creation hides all three";
    }
    // The first CanvasScene is gone by now, and its callbacks with it in effect: constructing this
    // one registers both scene names again, so the next load builds into this object.
    CanvasScene scene(*engine, 3, 0);
    Load();
    scene.flow->LevelStarted();
    scene.flow->LevelCompleted(LevelType::LevelType_1);
    Run(scene.manager->particleWait + scene.manager->endScreenWait + kFrame);
    EXPECT_EQ(scene.ActiveWins(), 1);
    // Raised by hand in the same scene, without a reload, so the canvas that is showing must be
    // hidden by the manager's handler and not by a rebuild.
    scene.flow->LevelCreated();
    EXPECT_EQ(scene.ActiveWins(), 0) << "whichever was picked, the next level hides it";
    scene.flow->LevelStarted();
    scene.flow->LevelFailed();
    Run(scene.manager->endScreenWait + kFrame);
    EXPECT_EQ(scene.ActiveWins(), 0);
    EXPECT_TRUE(scene.failed->activeSelf());
}

TEST_F(LevelCanvasManagerTest, NextLevelGoesThroughTheLevelLoaderAndRestartReloadsThisScene) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    scene.manager->RestartLevel();
    engine->RunFrame();
    EXPECT_EQ(scene.builds, 2);
    EXPECT_EQ(engine->ActiveScene().name(), "Level");

    // The restart has rebuilt the scene, so this is the new manager, not the one that asked for
    // the restart.
    scene.manager->LoadNextLevel();
    engine->RunFrame();
    EXPECT_EQ(scene.nextLoads, 1);
    EXPECT_EQ(engine->ActiveScene().name(), "Next");
}

TEST_F(LevelCanvasManagerTest, NextLevelWithoutALoaderSaysSoAndStays) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    // Removes just the loader component; the hub and the other managers on its object stay. The
    // frame that follows completes the removal before the call under test.
    platform::Destroy(Reusable::Managers::LevelLoader::Instance());
    engine->RunFrame();
    // Capturing starts after the removal, so the single entry expected below belongs to
    // LoadNextLevel.
    platform::LogCapture capture;
    scene.manager->LoadNextLevel();
    engine->RunFrame();
    EXPECT_EQ(engine->ActiveScene().name(), "Level");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
}

TEST_F(LevelCanvasManagerTest, AnEmptyWinListIsReportedAndAWinShowsNothing) {
    // Capturing starts before the load because the empty list is reported while the scene is being
    // created, not at the win.
    platform::LogCapture capture;
    CanvasScene scene(*engine, 0, 0);
    Load();
    int errors = 0;
    // Entries of other levels are left out of the count, so an unrelated warning during the load
    // does not fail the test.
    for (const auto& entry : capture.Entries()) errors += entry.level == platform::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    scene.flow->LevelCompleted(LevelType::LevelType_1);
    // Three seconds cover both delays. With no canvas to show, the rest of the victory sequence
    // must still run: the in-game canvas goes away and the success haptic plays.
    Run(3);
    EXPECT_FALSE(scene.inGame->activeSelf());
    EXPECT_EQ(recorder.FeltCount(HapticPreset::Success), 1u);
}

TEST_F(LevelCanvasManagerTest, ADestroyedManagerLeavesNoHandlerOnTheHub) {
    CanvasScene scene(*engine, 1, 0);
    Load();
    // The counts are compared before and after because other components may listen to the same
    // events. A drop of exactly one means that the manager removed its own handler and left the
    // others.
    const std::size_t created = scene.flow->onLevelCreated.Count();
    const std::size_t started = scene.flow->onLevelStarted.Count();
    const std::size_t completed = scene.flow->onLevelCompleted.Count();
    const std::size_t failed = scene.flow->onLevelFailed.Count();
    platform::Destroy(scene.manager->gameObject());
    engine->RunFrame();
    EXPECT_EQ(scene.flow->onLevelCreated.Count(), created - 1);
    EXPECT_EQ(scene.flow->onLevelStarted.Count(), started - 1);
    EXPECT_EQ(scene.flow->onLevelCompleted.Count(), completed - 1);
    EXPECT_EQ(scene.flow->onLevelFailed.Count(), failed - 1);
    // Both endings are raised with the manager gone, and time then runs past the delays, so a
    // handler or a delayed step left behind would get the chance to run on a destroyed object.
    scene.flow->LevelCompleted(LevelType::LevelType_1);
    scene.flow->LevelFailed();
    Run(3);
}

}  // namespace
