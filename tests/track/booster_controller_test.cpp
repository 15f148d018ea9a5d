// Booster pads: the pad's look follows its sign, the runner runs at the fast or slow factor
// while it stands on the pad and at full speed again once it has left.
#include "track/booster_controller.h"

#include <gtest/gtest.h>

#include "tests/track/obstacle_scene.h"
#include "track/obstacle_controller.h"

namespace {

using testing_run::RunSceneTest;

// The expected distances are speed times this step, so it must equal the time one RunFrame
// advances.
constexpr float kFrame = 1.0f / 60.0f;

class BoosterControllerTest : public RunSceneTest<> {
protected:
    // The depth is centred on z: a pad at 6 with depth 4 reaches from 4 to 8. The sign and both
    // looks are set before a frame runs, which is when the pad shows one and hides the other.
    BoosterController* AddPad(bool positive, float z, float depth) {
        platform::GameObject* go = testing_run::AddLanePiece(scene, "Pad", z, depth);
        auto* pad = go->AddComponent<BoosterController>();
        pad->isPositive = positive;
        pad->positiveObject = scene.engine.ActiveScene().CreateGameObject("Fast", go->transform());
        pad->negativeObject = scene.engine.ActiveScene().CreateGameObject("Slow", go->transform());
        return pad;
    }
    float StepZ() { return scene.StepZ(); }
    // The limit of 600 frames, 10 s, lets a runner that never arrives fail the checks and not hang
    // the test. The loop stops on the first frame at or past z, so at double speed it can
    // overshoot by up to 20/60, a third of a unit.
    void RunUntilZ(float z) {
        for (int i = 0; i < 600 && scene.RigZ() < z; ++i) scene.engine.RunFrame();
    }
};

TEST_F(BoosterControllerTest, PadShowsTheLookOfItsSign) {
    BoosterController* fast = AddPad(true, 50, 1);
    BoosterController* slow = AddPad(false, 60, 1);
    scene.engine.RunFrame();
    EXPECT_TRUE(fast->positiveObject->activeSelf());
    EXPECT_FALSE(fast->negativeObject->activeSelf());
    EXPECT_FALSE(slow->positiveObject->activeSelf());
    EXPECT_TRUE(slow->negativeObject->activeSelf());
}

// The base speed is 10, so a frame covers about 0.333 on the pad and 0.167 after it. The targets 5
// and 10 leave room for the overshoot of RunUntilZ.
TEST_F(BoosterControllerTest, FastPadDoublesTheSpeedWhileOnItAndLeavingRestoresIt) {
    AddPad(true, 6, 4);  // z 4 to 8
    scene.Tap();
    RunUntilZ(5);
    EXPECT_FLOAT_EQ(scene.movement->boosterMultiply, 2);
    EXPECT_NEAR(StepZ(), 10 * 2 * kFrame, 1e-4f);
    RunUntilZ(10);
    EXPECT_FLOAT_EQ(scene.movement->boosterMultiply, 1);
    EXPECT_NEAR(StepZ(), 10 * kFrame, 1e-4f);
}

// The two factors are kept apart and multiplied: 10 * 0.5 * 0.5 / 60 gives about 0.042 a frame.
TEST_F(BoosterControllerTest, SlowPadAndPushBackMultiplyTogether) {
    AddPad(false, 6, 6);  // z 3 to 9
    scene.Tap();
    RunUntilZ(4);
    scene.movement->BackMove();
    EXPECT_NEAR(StepZ(), 10 * 0.5f * 0.5f * kFrame, 1e-4f);
}

TEST_F(BoosterControllerTest, BarrierOnAFastPadPushesBackAtTheBoostedSpeed) {
    AddPad(true, 6, 6);  // z 3 to 9
    platform::GameObject* barrierObject = testing_run::AddLanePiece(scene, "Barrier", 5);
    barrierObject->AddComponent<ObstacleController>()->maxTouch = 3;
    scene.Tap();
    RunUntilZ(4.6f);
    // Twice the speed and half the speed cancel out, so the step below equals that of a runner
    // touched by neither. This check has to come first to show that the push back is in effect.
    ASSERT_FLOAT_EQ(scene.movement->backMoveMultiply, 0.5f) << "the barrier has pushed back";
    EXPECT_NEAR(StepZ(), 10 * 2 * 0.5f * kFrame, 1e-4f);
}

// Either factor is accepted, as the result depends on which entry is handled last. Their product,
// 1, is not: a second pad replaces the factor and does not multiply it.
TEST_F(BoosterControllerTest, OverlappingPadsHoldOneOfTheirFactorsAndLeavingBothResets) {
    AddPad(true, 6, 6);   // z 3 to 9
    AddPad(false, 6, 2);  // z 5 to 7
    scene.Tap();
    RunUntilZ(5.5f);
    const float factor = scene.movement->boosterMultiply;
    EXPECT_TRUE(factor == 2 || factor == 0.5f) << factor;
    RunUntilZ(11);
    EXPECT_FLOAT_EQ(scene.movement->boosterMultiply, 1);
}

// Without a tap the run does not begin, so the aircraft at the pad's centre is alone on it, and a
// changed factor could only be its doing.
TEST_F(BoosterControllerTest, AircraftOnThePadChangesNothing) {
    AddPad(true, 6, 4);
    testing_run::AddAircraft(scene, 6);
    scene.engine.RunFrames(5);
    EXPECT_FLOAT_EQ(scene.movement->boosterMultiply, 1);
}

}  // namespace
