// The end gun: its barrel spins about the world up axis through its own position at its speed,
// and the runner touching it wins the level, reported once; other colliders do nothing.
#include "endgame/end_game_gun_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

// PlaceGun assembles a trigger box, a controller and an offset barrel between BeginBuild and
// EndBuild, then runs one frame before handing the parts to a test. One test lets engine time pass
// and compares the barrel's pose before and after. The other moves the fixture's aircraft and
// runner into the trigger and reads the completion counter that the level flow feeds.
struct Gun {
    EndGameGunController* gun = nullptr;
    platform::Transform* barrel = nullptr;
};

class EndGameGunTest : public EndGameSceneTest {
protected:
    Gun PlaceGun(const Vec3& at, float speed) {
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        GameObject* root = scene.CreateGameObject("Gun");
        root->transform()->SetPosition(at);
        auto* box = root->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({3, 3, 2});
        Gun g;
        g.gun = root->AddComponent<EndGameGunController>();
        GameObject* barrel = scene.CreateGameObject("Barrel", root->transform());
        barrel->transform()->SetLocalPosition({1, 1, 0});
        g.barrel = barrel->transform();
        g.gun->rotateObject = g.barrel;
        g.gun->rotateSpeed = speed;
        engine.EndBuild();
        engine.RunFrame();
        return g;
    }
};

TEST_F(EndGameGunTest, TheBarrelSpinsAboutTheWorldUpAxisInPlaceAtItsSpeed) {
    Gun g = PlaceGun({0, 0, 40}, 90);
    // The barrel sits at (1, 1, 40), one unit to the side of the root, so a spin about the root's
    // axis instead of its own would shift this position.
    const Vec3 pivot = g.barrel->position();
    const float before = g.barrel->eulerAngles().y;
    engine.RunSeconds(0.5);
    // Adding 360 before the remainder keeps the difference positive when the yaw wraps: from 340
    // to 25 gives -315 + 360 = 45, which is 90 degrees per second for half a second.
    const float turned = std::fmod(g.barrel->eulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 45, 0.5f);
    EXPECT_NEAR(g.barrel->up().y, 1, 1e-5f) << "turned about the vertical only";
    EXPECT_NEAR(glm::length(g.barrel->position() - pivot), 0, 1e-4f);
}

TEST_F(EndGameGunTest, TheRunnerAtTheGunWinsTheLevelOnceAndAircraftDoNot) {
    PlaceGun({0, 0, 40}, 0);
    HitAt({0, 0, 40}, 10);
    EXPECT_EQ(completed, 0);
    RunnerTo({0, 0, 40});
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(game->isGameFinished);
    // Parking the runner first makes the next move a new trigger entry, so the unchanged count
    // covers a second contact.
    RunnerTo(kParked);
    RunnerTo({0, 0, 40});
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace endgame_test
