// The runner's movement: forward at speed times the booster and push-back factors while the run
// is on, sideways by drag within the clamp state's limits, and the push-back's hold-and-recover
// curve.
#include "core/movement_controller.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "tests/fixtures/run_scene.h"

namespace {

using testing_run::RunSceneTest;
using State = MovementController::ClampSatate;

// Drives the runner through a scripted pointer and engine frames, then reads back the distance
// covered, the runner's x and the controller's own fields. Most tests open with
// StartRunHoldingFinger, because forward and sideways movement stay closed until the first touch,
// and DragFrame steers while that finger is down. Factors and clamp states are set by calling the
// controller directly between frames. The push-back tests measure elapsed engine time from the
// BackMove call, so the order of calls and the seconds run between them are part of what they
// check.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 10.0f;  // DefaultMovementData

class MovementControllerTest : public RunSceneTest<> {
protected:
    // First touch: the run starts and the finger stays down.
    void StartRunHoldingFinger() {
        // The press is scripted first and the frame after it lets the game react; the pointer is
        // left down so that later drags steer.
        scene.PointerDown();
        scene.engine.RunFrame();
    }
    // Distance the rig covers in one frame.
    float StepZ() { return scene.StepZ(); }
    void DragFrame(float worldUnits) {
        // The pointer moves before the frame runs, so the same frame turns the move into a side
        // step.
        scene.PointerMoveBy(worldUnits);
        scene.engine.RunFrame();
    }
};

TEST_F(MovementControllerTest, NothingMovesBeforeTheRunStarts) {
    EXPECT_FALSE(scene.movement->IsMovementOpen());
    EXPECT_FLOAT_EQ(StepZ(), 0);
}

TEST_F(MovementControllerTest, RunnerMovesForwardAtItsSpeedOnceStarted) {
    StartRunHoldingFinger();
    EXPECT_TRUE(scene.movement->IsMovementOpen());
    EXPECT_TRUE(scene.movement->IsHorizontalMovementOpen());
    // 10 units per second over 1/60 s is about 0.1667 units.
    EXPECT_NEAR(StepZ(), kSpeed * kFrame, 1e-4f);
}

TEST_F(MovementControllerTest, DragSteersWithinTheClampLimitsWithoutRememberingOvershoot) {
    StartRunHoldingFinger();
    DragFrame(0.75f);
    EXPECT_NEAR(scene.RunnerX(), 0.75f, 1e-3f);
    // 0.75 + 3.0 would be 3.75, so the runner is held at 2.
    DragFrame(3.0f);
    EXPECT_FLOAT_EQ(scene.RunnerX(), 2.0f) << "held at the normal maximum";
    // Counts from the held 2.0, giving 1.5; had the overshoot been kept, 3.75 - 0.5 = 3.25 would
    // still be held at 2.
    DragFrame(-0.5f);
    EXPECT_NEAR(scene.RunnerX(), 1.5f, 1e-3f) << "dragging back leaves the limit at once";
    DragFrame(-10.0f);
    EXPECT_FLOAT_EQ(scene.RunnerX(), -2.0f);
}

TEST_F(MovementControllerTest, SideStepMovesOnlyTheLocalXOfTheBody) {
    StartRunHoldingFinger();
    // Local position is compared because the run is on: the rig advances during the drag frame,
    // and the body must not gain any of that forward step itself.
    const platform::Vec3 before = scene.body->transform()->localPosition();
    DragFrame(1.0f);
    const platform::Vec3 after = scene.body->transform()->localPosition();
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.z, before.z);
}

TEST_F(MovementControllerTest, WithTheFingerLiftedTheRunnerKeepsItsX) {
    StartRunHoldingFinger();
    DragFrame(1.0f);
    scene.PointerUp();
    scene.engine.RunFrame();
    // Read after the frame that handles the lift, so the ten frames compared all run without a
    // finger.
    const float x = scene.RunnerX();
    scene.engine.RunFrames(10);
    EXPECT_FLOAT_EQ(scene.RunnerX(), x);
}

struct FactorCase {
    const char* name;
    int booster;  // 0 none, 1 fast pad, -1 slow pad
    bool pushBack;
    // Expected product of both factors: fast 2, slow 0.5 and push-back 0.5, so fast with push-back
    // is 1 and slow with push-back 0.25.
    float factor;
};

class MovementFactorTest : public MovementControllerTest,
                           public ::testing::WithParamInterface<FactorCase> {};

TEST_P(MovementFactorTest, BoosterAndPushBackMultiplyTheSpeed) {
    const FactorCase& c = GetParam();
    StartRunHoldingFinger();
    if (c.booster != 0)
        scene.movement->BoosterActive(c.booster > 0);
    if (c.pushBack)
        scene.movement->BackMove();
    // Measured in the first frame after BackMove, while the push-back still holds at 0.5. For
    // "slow+back" the step is 10 * 0.25 / 60, about 0.042 units.
    EXPECT_NEAR(StepZ(), kSpeed * c.factor * kFrame, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Factors, MovementFactorTest,
                         ::testing::Values(FactorCase{"plain", 0, false, 1},
                                           FactorCase{"fast", 1, false, 2},
                                           FactorCase{"slow", -1, false, 0.5f},
                                           FactorCase{"back", 0, true, 0.5f},
                                           FactorCase{"fast+back", 1, true, 1},
                                           FactorCase{"slow+back", -1, true, 0.25f}));

// A copy (as Instantiate makes one) keeps the authored set-up and the clamp, and starts its own
// run: closed, without the original's listener or push-back tween.
TEST_F(MovementControllerTest, ACopyKeepsTheSetUpButNotTheRunState) {
    StartRunHoldingFinger();
    scene.movement->SetClampSatateValue(State::FinalStage);
    scene.movement->BackMove();
    // Copied with the run open, a non-default clamp and a live push-back, so that kept and reset
    // state can be told apart.
    const MovementController copy(*scene.movement);
    EXPECT_EQ(copy.clampSatate, State::FinalStage);
    EXPECT_EQ(copy.currentClamp, scene.movement->currentClamp);
    EXPECT_EQ(copy.movementData, scene.movement->movementData);
    EXPECT_FALSE(copy.IsMovementOpen());
    EXPECT_FALSE(copy.IsHorizontalMovementOpen());
    EXPECT_EQ(copy.inputListener.get(), nullptr);
    EXPECT_FALSE(copy.backTween->IsActive()) << "the original's recovery is not the copy's";
    EXPECT_TRUE(scene.movement->backTween->IsActive());
}

TEST_F(MovementControllerTest, LeavingTheBoosterResetsItsFactor) {
    // No run is needed here, since the factor field is read rather than a distance.
    scene.movement->BoosterActive(true);
    scene.movement->BoosterDeActive();
    EXPECT_FLOAT_EQ(scene.movement->boosterMultiply, 1);
}

TEST_F(MovementControllerTest, PushBackHoldsItsFactorThenRecoversToFullSpeed) {
    StartRunHoldingFinger();
    scene.movement->BackMove();
    // Checkpoints fall at 0.30, 0.45 and 0.65 s after the push: still exactly at the hold value,
    // strictly between 0.5 and 1, then fully recovered.
    scene.engine.RunSeconds(0.30);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 0.5f);
    scene.engine.RunSeconds(0.15);
    EXPECT_GT(scene.movement->backMoveMultiply, 0.5f);
    EXPECT_LT(scene.movement->backMoveMultiply, 1.0f);
    scene.engine.RunSeconds(0.20);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
}

TEST_F(MovementControllerTest, SecondPushBackRestartsTheWholeCurve) {
    StartRunHoldingFinger();
    scene.movement->BackMove();
    scene.engine.RunSeconds(0.45);
    // Lands during the first recovery, and the factor must be back at 0.5 before another frame
    // runs.
    scene.movement->BackMove();
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 0.5f);
    // This is 0.75 s after the first push, when its curve would already have reached 1; a reading
    // of 0.5 shows that just the second one drives the factor.
    scene.engine.RunSeconds(0.30);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 0.5f) << "the first curve no longer runs";
    scene.engine.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
}

TEST_F(MovementControllerTest, NarrowerLimitsApplyOnlyAtTheNextSideStepWithAFingerDown) {
    StartRunHoldingFinger();
    DragFrame(3.0f);
    ASSERT_FLOAT_EQ(scene.RunnerX(), 2.0f);
    scene.PointerUp();
    scene.engine.RunFrame();
    // Swaps the limits at once but leaves the runner where it stands, at 2, outside the new range
    // of -1 to 1.
    scene.movement->SetClampSatateValue(State::StageState);
    EXPECT_EQ(scene.movement->currentClamp, (GameData::MovementData::XLimit{-1, 1}));
    scene.engine.RunFrames(3);
    EXPECT_FLOAT_EQ(scene.RunnerX(), 2.0f) << "no finger, no sideways step";
    // A press without a drag is enough: the side step adds nothing, yet its clamp brings x from 2
    // to 1.
    scene.PointerDown();
    scene.engine.RunFrame();
    EXPECT_FLOAT_EQ(scene.RunnerX(), 1.0f);
}

TEST_F(MovementControllerTest, FinalStageWidensTheLimits) {
    StartRunHoldingFinger();
    scene.movement->SetClampSatateValue(State::FinalStage);
    DragFrame(3.5f);
    EXPECT_NEAR(scene.RunnerX(), 3.5f, 1e-3f);
    // 3.5 + 3.0 = 6.5 is held at 4; under the normal limits the first drag would already have
    // stopped at 2.
    DragFrame(3.0f);
    EXPECT_FLOAT_EQ(scene.RunnerX(), 4.0f);
}

TEST_F(MovementControllerTest, RunEndStopsTheRunnerInTheSameFrameWhileThePushBackRecovers) {
    StartRunHoldingFinger();
    scene.movement->BackMove();
    scene.gameManager->LevelEnd(true);
    EXPECT_FLOAT_EQ(StepZ(), 0);
    const float x = scene.RunnerX();
    DragFrame(1.0f);
    EXPECT_FLOAT_EQ(scene.RunnerX(), x);
    // Longer than the 0.65 s by which a push-back has recovered. The factor is then 1 and the step
    // still 0, so it is the closed movement that stops the runner.
    scene.engine.RunSeconds(0.7);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
    EXPECT_FLOAT_EQ(StepZ(), 0);
}

}  // namespace
