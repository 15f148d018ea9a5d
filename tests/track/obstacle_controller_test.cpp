// Barriers: each touch of the runner pushes it back; the touch that reaches maxTouch sinks the
// barrier's mesh, switches its idle animation off and ends its effect.
#include "track/obstacle_controller.h"

#include <gtest/gtest.h>

#include "tests/track/obstacle_scene.h"

namespace {

using testing_run::RunSceneTest;

// The aircraft test starts its body 2 units short of this, at z 1, and FlyThrough's 6 units of
// travel carry it to z 7, well past the barrier.
constexpr float kBarrierZ = 3.0f;

class ObstacleControllerTest : public RunSceneTest<> {
protected:
    // The barrier object stays at y 0, so the mesh child's local and world heights agree. The mesh
    // starts at y 1 and sinking takes it to yPosition, -2, which the tests read back as a world
    // position.
    ObstacleController* AddBarrier(int maxTouch) {
        platform::GameObject* go = testing_run::AddLanePiece(scene, "Barrier", kBarrierZ);
        mesh = scene.engine.ActiveScene().CreateGameObject("Mesh", go->transform());
        mesh->transform()->SetPosition({0, 1, kBarrierZ});
        auto* barrier = go->AddComponent<ObstacleController>();
        barrier->maxTouch = maxTouch;
        barrier->yPosition = -2;
        barrier->obstacleMeshTransform = mesh->transform();
        // The tests only look at whether this animator is enabled, so neither the trigger nor the
        // second state is ever used.
        barrier->animator = testing_run::AddTriggerAnimator(go, "Unused", "Other");
        return barrier;
    }
    // Puts the runner back in front of the barrier and runs until it touches it again.
    void TouchOnce(ObstacleController* barrier) {
        // Both values are taken before the runner moves, because a touch can show in either one: a
        // barrier with maxTouch 0 closes without raising its count.
        const int before = barrier->touchCount;
        const bool wasOpen = barrier->isObstacleOpen;
        scene.rig->transform()->SetPosition({0, 0, 0});
        scene.engine.RunFrame();
        // The cap of 120 frames ends the wait when the barrier doesn't react, as a sunk one must
        // not.
        for (int i = 0;
             i < 120 && barrier->touchCount == before && barrier->isObstacleOpen == wasOpen; ++i) {
            scene.engine.RunFrame();
        }
    }

    platform::GameObject* mesh = nullptr;
};

TEST_F(ObstacleControllerTest, EachTouchPushesBackAndTheLastSinksTheBarrier) {
    ObstacleController* barrier = AddBarrier(3);
    scene.Tap();
    for (int touch = 1; touch <= 3; ++touch) {
        SCOPED_TRACE(touch);
        TouchOnce(barrier);
        EXPECT_EQ(barrier->touchCount, touch);
        EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 0.5f) << "pushed back";
        EXPECT_EQ(barrier->isObstacleOpen, touch < 3);
    }
    EXPECT_FALSE(barrier->animator->enabled());
    scene.engine.RunSeconds(0.5);
    EXPECT_NEAR(mesh->transform()->position().y, -2, 1e-3f);
}

TEST_F(ObstacleControllerTest, SunkBarrierIgnoresTheRunner) {
    ObstacleController* barrier = AddBarrier(1);
    scene.Tap();
    TouchOnce(barrier);
    // The earlier push-back has to wear off first. Otherwise the last check could not tell its
    // remains from a new push.
    scene.engine.RunSeconds(0.7);
    ASSERT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
    TouchOnce(barrier);
    scene.engine.RunSeconds(0.1);
    EXPECT_EQ(barrier->touchCount, 1);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
}

TEST_F(ObstacleControllerTest, BarrierOfMaxTouchZeroSinksOnFirstTouchWithoutPushBack) {
    ObstacleController* barrier = AddBarrier(0);
    scene.Tap();
    TouchOnce(barrier);
    EXPECT_FALSE(barrier->isObstacleOpen);
    EXPECT_EQ(barrier->touchCount, 0);
    EXPECT_FLOAT_EQ(scene.movement->backMoveMultiply, 1.0f);
    scene.engine.RunSeconds(0.5);
    EXPECT_NEAR(mesh->transform()->position().y, -2, 1e-3f);
}

TEST_F(ObstacleControllerTest, AircraftFlyingThroughChangesNothing) {
    ObstacleController* barrier = AddBarrier(1);
    platform::GameObject* plane = testing_run::AddAircraft(scene, kBarrierZ - 2);
    testing_run::FlyThrough(scene, plane);
    EXPECT_EQ(barrier->touchCount, 0);
    EXPECT_TRUE(barrier->isObstacleOpen);
}

}  // namespace
