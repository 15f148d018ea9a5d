// The shipped content/ against the game's whole type registry: every file must load without a
// fault, and the game scene, reached through the entry scene, must play headless with a
// scripted finger: a touch starts the run, a drag steers within the lane limits, the track
// can be run to its finish line, the squad launches at the runner's fire rate and its aircraft
// fly ahead, and every feedback pop-up has a template.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/plane_aircraft.h"
#include "aircraft/player_aircraft_controller.h"
#include "aircraft/state_controller.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/movement_controller.h"
#include "core/player_controller.h"
#include "economy/incremental_manager.h"
#include "economy/pop_up_manager.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/floating_text.h"
#include "platform/services/prefs.h"
#include "tests/app/shipped_game.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

std::string ErrorLines(const platform::LogCapture& log) {
    std::string out;
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.level == platform::LogLevel::Error)
            out += "\n  " + entry.text;
    }
    return out;
}

using testing_run::kScreenCentre;

constexpr int kFramesPerSecond = 60;

class ContentGameTest : public wingrun::ShippedGameTest {
protected:
    // Loads the content and starts from the entry scene, as the game does; one frame later the
    // entry scene's loader has replaced it with the game scene, which settles in a few more.
    void StartFromEntryScene() {
        ASSERT_TRUE(library_->LoadGame()) << Lines(library_->Errors());
        ASSERT_FALSE(engine_.BuildList().empty());
        entryScene_ = engine_.BuildList().front();
        engine_.LoadSceneNow(entryScene_);
        RunUntilTheGameSceneSettles();
        ASSERT_NE(engine_.ActiveScene().name(), entryScene_) << "the entry scene loaded nothing";
        movement_ = MovementController::Instance();
        ASSERT_NE(movement_, nullptr);
        ASSERT_NE(movement_->forwardMovementObject.Get(), nullptr);
        ASSERT_NE(movement_->horizontalMovementObject.Get(), nullptr);
    }

    void PointerDown(platform::Vec2 at = kScreenCentre) { testing_run::PointerDown(engine_, at); }
    void PointerUp() { testing_run::PointerUp(engine_); }
    void MovePointerBy(float pixels) { testing_run::PointerSlide(engine_, pixels); }

    float RunnerX() const { return movement_->horizontalMovementObject->localPosition().x; }
    float RunnerWorldX() const { return movement_->horizontalMovementObject->position().x; }
    float RigZ() const { return movement_->forwardMovementObject->position().z; }
    bool InFinalStage() const {
        return movement_->clampSatate == MovementController::ClampSatate::FinalStage;
    }

    // The squad sits on the runner's forward object, where a hangar meeting the runner's
    // collider finds it as a parent.
    PlayerAirCraftController* Squad() const {
        return movement_->forwardMovementObject->gameObject()
            ->GetComponent<PlayerAirCraftController>();
    }

    // Aircraft past the runway on their straight flight (not yet diving).
    std::vector<const PlaneAirCraft*> FlyingAircraft() {
        std::vector<const PlaneAirCraft*> out;
        for (const PlaneAirCraft* a : engine_.ActiveScene().FindObjectsOfType<PlaneAirCraft>()) {
            const auto* states = a->StateController();
            if (states != nullptr && states->currentState == &states->FlyState &&
                !states->FlyState.hasDead)
                out.push_back(a);
        }
        return out;
    }

    std::string entryScene_;
    MovementController* movement_ = nullptr;
};

TEST_F(ContentGameTest, EveryContentFileValidates) {
    EXPECT_TRUE(registry_.Problems().empty()) << Lines(registry_.Problems());
    platform::ContentLibrary checker(registry_, WINGRUN_SOURCE_CONTENT);
    const std::vector<std::string> faults = checker.Validate();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(ContentGameTest, EntrySceneLoadsTheGameSceneWithItsManagers) {
    platform::LogCapture log;
    StartFromEntryScene();
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(PlayerController::Instance(), nullptr);
    EXPECT_NE(InputManager::Instance(), nullptr);
    EXPECT_NE(InputManager::Instance()->OrtoCam.Get(), nullptr);
    EXPECT_NE(engine_.ActiveScene().FindWithTag("FinishLine"), nullptr)
        << "the level template was not created";
    EXPECT_NE(platform::Camera::main(), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ErrorLines(log);
}

TEST_F(ContentGameTest, TouchHintShowsBeforeTheFirstTouch) {
    StartFromEntryScene();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game->touchImage.Get(), nullptr);
    engine_.RunSeconds(0.5);
    EXPECT_TRUE(game->touchImage->activeInHierarchy());
    EXPECT_FALSE(game->isGameStarted);
}

TEST_F(ContentGameTest, DragSteersWithinTheLaneLimitsWhileTheRunnerRunsForward) {
    platform::LogCapture log;
    StartFromEntryScene();
    const float startZ = RigZ();
    PointerDown();
    engine_.RunFrame();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);

    const auto limits = movement_->currentClamp;
    ASSERT_LT(limits[0], limits[1]);
    float lowest = RunnerX();
    float highest = RunnerX();
    // A second's drag from the middle to near the right edge, then one to near the left edge;
    // each covers more than the lane, and the finger stays on the screen.
    for (float step : {4.0f, -8.0f}) {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            MovePointerBy(step);
            engine_.RunFrame();
            lowest = std::min(lowest, RunnerX());
            highest = std::max(highest, RunnerX());
            ASSERT_GE(RunnerX(), limits[0]);
            ASSERT_LE(RunnerX(), limits[1]);
        }
    }
    EXPECT_FLOAT_EQ(highest, limits[1]) << "a long drag right should reach the right limit";
    EXPECT_FLOAT_EQ(lowest, limits[0]) << "a long drag left should reach the left limit";
    // Two seconds of running: at least one second's worth of the authored speed.
    EXPECT_GT(RigZ() - startZ, movement_->movementData->MovementSpeed());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ErrorLines(log);
}

TEST_F(ContentGameTest, CameraKeepsUpWithTheRunner) {
    StartFromEntryScene();
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float startGap = camera->transform()->position().z - RigZ();
    PointerDown();
    engine_.RunSeconds(3);
    EXPECT_GT(RigZ(), 1.0f);
    EXPECT_NEAR(camera->transform()->position().z - RigZ(), startGap, 0.01f);
}

// Every piece on the track gives way in the end, so a runner that never steers (and so meets
// every obstacle of the middle lane) still reaches the finish line.
TEST_F(ContentGameTest, UnsteeredRunnerReachesTheFinishLine) {
    platform::LogCapture log;
    StartFromEntryScene();
    PointerDown();
    engine_.RunFrame();
    PointerUp();
    const int maxFrames = 120 * kFramesPerSecond;
    int frames = 0;
    while (!InFinalStage() && frames < maxFrames) {
        engine_.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(InFinalStage()) << "still short of the finish line at z = " << RigZ();
    ASSERT_NE(PlayerController::Instance()->finalGameCamera.Get(), nullptr);
    EXPECT_TRUE(PlayerController::Instance()->finalGameCamera->activeInHierarchy());
    EXPECT_EQ(movement_->currentClamp, movement_->movementData->MovementFinalXLimit());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ErrorLines(log);
}

// The fire-rate upgrade adds its authored step per level above 1 to the runner's authored rate
// of 1.
class ContentGameFireRateTest : public ContentGameTest,
                                public ::testing::WithParamInterface<float> {};

TEST_P(ContentGameFireRateTest, SquadLaunchesAtTheRunnersFireRateOnceTheRunStarts) {
    platform::LogCapture log;
    engine_.prefs().SetFloat("Fire RateLevel", GetParam());
    StartFromEntryScene();
    PlayerAirCraftController* squad = Squad();
    ASSERT_NE(squad, nullptr) << "no squad on the runner's forward object";
    EXPECT_EQ(squad->airCraftList.size(), std::size_t{PlayerAirCraftController::kSlotCount});
    engine_.RunSeconds(1);
    EXPECT_EQ(squad->LaunchCount(), 0) << "launched before the first touch";

    PointerDown();
    engine_.RunFrame();
    PointerUp();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_EQ(squad->LaunchCount(), 1) << "the touch that starts the run launches at once";
    const float rate = PlayerController::Instance()->FireRate();
    const float step = IncrementalManager::instance()->GetValueStep(IncrementalIndex::FireRate);
    ASSERT_GT(step, 0.0f);
    ASSERT_NEAR(rate, 1.0f + step * (GetParam() - 1.0f), 1e-4f);

    // 4.5 s keeps every nominal launch time clear of the window's end; one launch of slack
    // absorbs frame rounding of the waits.
    constexpr double kWindow = 4.5;
    engine_.RunSeconds(kWindow);
    const int expected = 1 + static_cast<int>(kWindow * rate);
    EXPECT_NEAR(squad->LaunchCount(), expected, 1) << "at " << rate << " launches per second";
    EXPECT_EQ(squad->airCraftList.size(), std::size_t{PlayerAirCraftController::kSlotCount})
        << "the back slot was not refilled after a launch";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ErrorLines(log);
}

INSTANTIATE_TEST_SUITE_P(UpgradeLevels, ContentGameFireRateTest,
                         ::testing::Values(1.0f, 11.0f, 16.0f));

// The runway rides the runner's sideways object and slot 0 trails its queue node, so after a
// drag to the right limit the queue and the take-offs line up with the runner; once airborne
// the aircraft leave the runner behind (they fly faster than it runs).
TEST_F(ContentGameTest, AircraftTakeOffFromTheRunnersLaneAndFlyAheadOfIt) {
    platform::LogCapture log;
    StartFromEntryScene();
    PointerDown();
    engine_.RunFrame();
    for (int frame = 0; frame < kFramesPerSecond / 2; ++frame) {
        MovePointerBy(8.0f);
        engine_.RunFrame();
    }
    PointerUp();
    ASSERT_FLOAT_EQ(RunnerX(), movement_->currentClamp[1]) << "the drag missed the right limit";
    engine_.RunSeconds(2.5);

    PlayerAirCraftController* squad = Squad();
    ASSERT_NE(squad, nullptr);
    ASSERT_NE(squad->planesSpawnLocations[0].Get(), nullptr);
    EXPECT_NEAR(squad->planesSpawnLocations[0]->position().x, RunnerWorldX(), 0.05f)
        << "the front slot does not trail the runway";

    std::vector<const PlaneAirCraft*> flying = FlyingAircraft();
    ASSERT_FALSE(flying.empty()) << "no aircraft in flight " << squad->LaunchCount()
                                 << " launches after the touch";
    const PlaneAirCraft* latest = *std::max_element(
        flying.begin(), flying.end(), [](const PlaneAirCraft* a, const PlaneAirCraft* b) {
            return a->StateController()->FlyState.startPos.z <
                   b->StateController()->FlyState.startPos.z;
        });
    EXPECT_NEAR(latest->transform()->position().x, RunnerWorldX(), 0.05f)
        << "took off away from the runner's lane";
    for (const PlaneAirCraft* a : flying) {
        EXPECT_FALSE(a->transform()->IsChildOf(movement_->forwardMovementObject.Get()))
            << "an aircraft in flight still moves with the runner";
        EXPECT_GT(a->transform()->position().z, RigZ() + 2.0f) << "in flight behind the runway";
    }

    const platform::Transform* leader = latest->transform();
    const float gap = leader->position().z - RigZ();
    engine_.RunSeconds(0.25);
    EXPECT_GT(leader->position().z - RigZ(), gap + 0.5f)
        << "the aircraft does not outfly the runner";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ErrorLines(log);
}

// Each feedback spawner of the game scene has a floating-text template and shows one text.
TEST_F(ContentGameTest, EveryFeedbackPopUpSpawnsFromTheGameContent) {
    StartFromEntryScene();
    PopUpManager* popUps = PopUpManager::instance();
    ASSERT_NE(popUps, nullptr);
    const platform::Vec3 at{0, 1, 5};
    struct Case {
        const char* name;
        void (*show)(PopUpManager&, const platform::Vec3&);
        const char* shows;  // the text, or null for a pick from a list
    };
    const Case cases[] = {
        {"money", [](PopUpManager& m, const platform::Vec3& p) { m.MoneyPopUp(p, 10); }, "10$"},
        {"bad", [](PopUpManager& m, const platform::Vec3& p) { m.BadPopUp(p, "-1"); }, "-1"},
        {"door", [](PopUpManager& m, const platform::Vec3& p) { m.DoorPopUp(p, "Fire Rate +1"); },
         "Fire Rate +1"},
        {"bonus way", [](PopUpManager& m, const platform::Vec3& p) { m.BonusWayPopUp(p); },
         nullptr},
        {"positive", [](PopUpManager& m, const platform::Vec3& p) { m.PositiveFeedback(p); },
         nullptr},
        {"negative", [](PopUpManager& m, const platform::Vec3& p) { m.NegativeFeedback(p); },
         nullptr},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        const auto before = engine_.ActiveScene().FindObjectsOfType<platform::FloatingText>();
        c.show(*popUps, at);
        const auto after = engine_.ActiveScene().FindObjectsOfType<platform::FloatingText>();
        ASSERT_EQ(after.size(), before.size() + 1) << c.name;
        const platform::FloatingText* spawned = nullptr;
        for (const platform::FloatingText* t : after) {
            if (std::find(before.begin(), before.end(), t) == before.end())
                spawned = t;
        }
        ASSERT_NE(spawned, nullptr) << c.name;
        if (c.shows != nullptr) {
            EXPECT_EQ(spawned->displayText(), c.shows) << c.name;
        } else {
            EXPECT_FALSE(spawned->displayText().empty()) << c.name << " shows nothing";
        }
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << c.name << ErrorLines(log);
    }
}

}  // namespace
