// Walls: each bump of the runner throws its rig back 3 units; the bump that uses up the health
// makes the wall fall, after which the runner passes; nothing else bumps a wall.
#include "track/wall_obstacle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/track/obstacle_scene.h"

namespace {

using testing_run::RunSceneTest;

constexpr float kWallZ = 4.0f;

class WallObstacleTest : public RunSceneTest<> {
protected:
    WallObstacle* AddWall(int health) {
        platform::GameObject* go = testing_run::AddLanePiece(scene, "Wall", kWallZ);
        auto* wall = go->AddComponent<WallObstacle>();
        wall->health = health;
        wall->animator = testing_run::AddTriggerAnimator(go, "Fall", "Fallen");
        return wall;
    }
    // Runs until the wall has taken `bumps`; returns the rig's z in the step the last one came.
    float RunUntilBumps(WallObstacle* wall, int bumps) {
        for (int frame = 0; frame < 600; ++frame) {
            const float before = scene.RigZ();
            scene.engine.RunFrame();
            if (wall->currentHealth >= bumps)
                return before;
        }
        ADD_FAILURE() << "the runner never bumped the wall " << bumps << " times";
        return 0;
    }
    // The lowest rig z over the next `seconds`.
    float LowestZOver(double seconds) {
        float lowest = scene.RigZ();
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            scene.engine.RunFrame();
            lowest = std::min(lowest, scene.RigZ());
        }
        return lowest;
    }
};

TEST_F(WallObstacleTest, BumpThrowsTheRunnerRigBackThreeUnits) {
    WallObstacle* wall = AddWall(3);
    scene.Tap();
    const float contactZ = RunUntilBumps(wall, 1);
    EXPECT_NEAR(LowestZOver(0.3), contactZ - 3.0f, 1e-3f);
    EXPECT_FALSE(wall->isObsDisabled);
}

TEST_F(WallObstacleTest, WallOfHealthOneThrowsBackOnceAndFallsAtOnce) {
    WallObstacle* wall = AddWall(1);
    scene.Tap();
    RunUntilBumps(wall, 1);
    EXPECT_TRUE(wall->isObsDisabled);
    scene.engine.RunFrame();
    EXPECT_TRUE(wall->animator->IsInState("Fallen"));
    scene.engine.RunSeconds(2);
    EXPECT_EQ(wall->currentHealth, 1);
    EXPECT_GT(scene.RigZ(), kWallZ + 2) << "the runner passes the fallen wall";
}

TEST_F(WallObstacleTest, WallOfHealthTwoFallsOnTheSecondBump) {
    WallObstacle* wall = AddWall(2);
    scene.Tap();
    RunUntilBumps(wall, 1);
    EXPECT_FALSE(wall->isObsDisabled);
    const float secondContact = RunUntilBumps(wall, 2);
    EXPECT_TRUE(wall->isObsDisabled);
    EXPECT_NEAR(LowestZOver(0.3), secondContact - 3.0f, 1e-3f);
    scene.engine.RunSeconds(2);
    EXPECT_EQ(wall->currentHealth, 2);
}

TEST_F(WallObstacleTest, AircraftFlyingThroughChangesNothing) {
    WallObstacle* wall = AddWall(1);
    platform::GameObject* plane = testing_run::AddAircraft(scene, kWallZ - 2);
    testing_run::FlyThrough(scene, plane);
    EXPECT_EQ(wall->currentHealth, 0);
    EXPECT_FALSE(wall->isObsDisabled);
}

}  // namespace
