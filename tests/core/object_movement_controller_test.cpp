// The swaying track object: still until the run starts, swaying between its end points at its
// own height while it runs, drifting forward after a hit when allowed, still again at the end.
#include "core/object_movement_controller.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/ui_rotate.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

// Lets a door sway between two end points by raising the run start event by hand, with no game
// manager in the scene, and compares its position after set times. The door begins at the right
// end, x 2, but at height 1, while the ends are at heights 3 and 5, so any height taken from them
// would show. The end points are assigned before the first frame, which runs the mover's start
// step.
class ObjectMovementControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& scene = engine.ActiveScene();
        platform::GameObject* left = scene.CreateGameObject("Left");
        left->transform()->SetPosition({-2, 3, 10});
        platform::GameObject* right = scene.CreateGameObject("Right");
        right->transform()->SetPosition({2, 5, 10});
        door = scene.CreateGameObject("Door");
        door->transform()->SetPosition({2, 1, 10});
        mover = door->AddComponent<ObjectMovementController>();
        mover->positionTransforms = {left->transform(), right->transform()};
        engine.RunFrame();
    }
    // The event is static and outlives the engine of a single test, so it is emptied to keep
    // subscriptions from reaching the next one.
    void TearDown() override { GameManager::OnGameStart.Clear(); }
    platform::Vec3 Position() const { return door->transform()->position(); }
    // Raises the run start (again: it only sets a flag) and plays `seconds`.
    void GameOnAndRun(double seconds) {
        GameManager::OnGameStart.Invoke(true);
        engine.RunSeconds(seconds);
    }

    platform::Engine engine;
    platform::GameObject* door = nullptr;
    ObjectMovementController* mover = nullptr;
};

TEST_F(ObjectMovementControllerTest, StillUntilTheRunStartsAndAfterItEnds) {
    engine.RunSeconds(0.5);
    EXPECT_EQ(Position(), platform::Vec3(2, 1, 10));
    GameManager::OnGameStart.Invoke(true);
    engine.RunSeconds(0.5);
    EXPECT_NE(Position(), platform::Vec3(2, 1, 10));
    GameManager::OnGameStart.Invoke(false);
    const platform::Vec3 stopped = Position();
    engine.RunSeconds(0.5);
    EXPECT_EQ(Position(), stopped);
}

// The door goes from x 2 to 0 after 1 s and to -2 after 2 s, then is back at -1 after 2.5 s. A
// pause at the end would leave it short of -1.
TEST_F(ObjectMovementControllerTest, SwayReachesTheOtherEndInDistanceOverSpeedAndTurnsAtOnce) {
    GameOnAndRun(1.0);
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    GameOnAndRun(1.0);
    EXPECT_NEAR(Position().x, -2, 1e-3f) << "4 units at 2 per second: 2 s from end to end";
    EXPECT_TRUE(mover->isRight) << "turned on arrival";
    GameOnAndRun(0.5);
    EXPECT_NEAR(Position().x, -1, 1e-3f);
}

TEST_F(ObjectMovementControllerTest, SwayKeepsTheObjectsOwnHeight) {
    // 3 s covers a full crossing and half the way back, so the height is checked after a turn as
    // well.
    GameOnAndRun(3.0);
    EXPECT_FLOAT_EQ(Position().y, 1);
    EXPECT_FLOAT_EQ(Position().z, 10);
}

TEST_F(ObjectMovementControllerTest, HitWithoutDriftPermissionKeepsSwaying) {
    // The permission flag is left at its default here, so the hit must leave isMoveOpen set; 0.5 s
    // at 2 per second then takes x from 2 to 1.
    mover->TriggerMovementOpen();
    EXPECT_TRUE(mover->isMoveOpen);
    GameOnAndRun(0.5);
    EXPECT_NEAR(Position().x, 1, 1e-3f);
}

TEST_F(ObjectMovementControllerTest, HitWithDriftPermissionDriftsForwardForGood) {
    mover->isTriggerMovementOpen = true;
    GameOnAndRun(0.5);
    mover->TriggerMovementOpen();
    const platform::Vec3 hitAt = Position();
    // Raises the run start once more, which must not bring the sway back: x stays where the hit
    // came, and z grows by 0.75 * 2 = 1.5.
    GameOnAndRun(2.0);
    EXPECT_FLOAT_EQ(Position().x, hitAt.x);
    EXPECT_NEAR(Position().z, hitAt.z + 0.75f * 2.0f, 1e-3f);
    EXPECT_FALSE(mover->isMoveOpen);
}

TEST_F(ObjectMovementControllerTest, DisabledMoverNoLongerFollowsTheRun) {
    mover->SetEnabled(false);
    // Raised with no frame in between, so disabling has to cut the mover off from the event at
    // once.
    GameManager::OnGameStart.Invoke(true);
    EXPECT_FALSE(mover->isOpen);
}

// 90 degrees per second for 0.5 s gives 45 about z, while x must stay at 0.
TEST(UIRotateTest, SpinsAboutItsOwnZAtItsRate) {
    platform::Engine engine;
    platform::GameObject* go = engine.ActiveScene().CreateGameObject("Spinner");
    go->AddComponent<UIRotate>()->rotateSpeed = 90;
    engine.RunSeconds(0.5);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 0.05f);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 0, 1e-3f);
}

}  // namespace
