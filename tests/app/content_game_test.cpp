// The shipped content/ against the game's whole type registry: every file must load without a
// fault, and the game scene, reached through the entry scene, must play headless with a
// scripted finger: a touch starts the run, a drag steers within the lane limits, the track
// can be run to its finish line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all_types.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/movement_controller.h"
#include "core/player_controller.h"
#include "platform/camera.h"
#include "platform/content_loader.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "platform/transform.h"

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

constexpr platform::Vec2 kScreenCentre{270, 480};
constexpr int kFramesPerSecond = 60;

class ContentGameTest : public ::testing::Test {
protected:
    ContentGameTest() {
        wingrun::RegisterAllTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine_);
    }

    // Loads the content and starts from the entry scene, as the game does; one frame later the
    // entry scene's loader has replaced it with the game scene, and one more runs its Starts.
    void StartFromEntryScene() {
        ASSERT_TRUE(library_->LoadGame()) << Lines(library_->Errors());
        ASSERT_FALSE(engine_.BuildList().empty());
        entryScene_ = engine_.BuildList().front();
        engine_.LoadSceneNow(entryScene_);
        engine_.RunFrames(2);
        ASSERT_NE(engine_.ActiveScene().name(), entryScene_) << "the entry scene loaded nothing";
        movement_ = MovementController::Instance();
        ASSERT_NE(movement_, nullptr);
        ASSERT_NE(movement_->forwardMovementObject.Get(), nullptr);
        ASSERT_NE(movement_->horizontalMovementObject.Get(), nullptr);
    }

    void PointerDown(platform::Vec2 at = kScreenCentre) {
        engine_.scriptedInput().pointerDown = true;
        engine_.scriptedInput().pointerPosition = at;
    }
    void PointerUp() { engine_.scriptedInput().pointerDown = false; }
    void MovePointerBy(float pixels) { engine_.scriptedInput().pointerPosition.x += pixels; }

    float RunnerX() const { return movement_->horizontalMovementObject->localPosition().x; }
    float RigZ() const { return movement_->forwardMovementObject->position().z; }
    bool InFinalStage() const {
        return movement_->clampSatate == MovementController::ClampSatate::FinalStage;
    }

    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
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

}  // namespace
