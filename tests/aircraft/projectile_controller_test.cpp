// The pool package's projectile: it flies from its spawn point along its forward axis and
// despawns itself in the first frame past the fire range taken at spawn.
#include "aircraft/projectile_controller.h"

#include <gtest/gtest.h>

#include "aircraft/pool_package.h"
#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

class ProjectileTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = engine.ActiveScene().CreateGameObject("Runner")->AddComponent<PlayerController>();
        player->fireRange = 2;
        bullet = engine.TemplateScene().CreateGameObject("Bullet");
        bullet->AddComponent<ProjectileController>()->speed = 7;
        spawner = engine.ActiveScene().CreateGameObject("Spawner")->AddComponent<SpawnPool>();
        spawner->prefab = MakePrefab(bullet, "prefabs/bullet.json");
        spawner->preload = 2;
        engine.RunFrame();
    }
    platform::Engine engine;
    PlayerController* player = nullptr;
    platform::GameObject* bullet = nullptr;
    SpawnPool* spawner = nullptr;
};

TEST_F(ProjectileTest, ASpawnedProjectileFliesAndDespawnsInTheFirstFramePastItsRange) {
    platform::GameObject* shot = spawner->Spawn({1, 1, 10}, platform::Quat(1, 0, 0, 0));
    auto* p = shot->GetComponent<ProjectileController>();
    EXPECT_TRUE(p->isMovable);
    EXPECT_EQ(p->startPos, Vec3(1, 1, 10));
    EXPECT_FLOAT_EQ(p->distance, 2);
    EXPECT_FLOAT_EQ(p->Power(), 1);
    player->fireRange = 50;  // a later change does not move the end point
    int frames = 0;
    while (shot->activeSelf() && frames < 100) {
        engine.RunFrame();
        ++frames;
    }
    // 7 units per second passes 2 units in the 18th frame (2.1 > 2 > 1.98).
    EXPECT_EQ(frames, 18);
    EXPECT_FALSE(p->isMovable);
    EXPECT_GT(shot->transform()->position().z, 12.0f);
    EXPECT_EQ(spawner->IdleCount(), 2);
}

TEST_F(ProjectileTest, ItFliesAlongItsOwnForwardAxis) {
    platform::GameObject* shot =
        spawner->Spawn({0, 0, 0}, platform::math::Euler({0, 90, 0}));  // facing +x
    engine.RunSeconds(0.5);
    EXPECT_NEAR(shot->transform()->position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(shot->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(shot->activeSelf()) << "its z never passes the range";
}

TEST_F(ProjectileTest, SpawningReusesDespawnedCopies) {
    platform::GameObject* a = spawner->Spawn({0, 0, 0}, platform::Quat(1, 0, 0, 0));
    spawner->Despawn(a);
    spawner->Despawn(a);  // a second despawn of an idle copy changes nothing
    EXPECT_EQ(spawner->IdleCount(), 2);
    EXPECT_FALSE(a->GetComponent<ProjectileController>()->isMovable);
    platform::GameObject* b = spawner->Spawn({0, 0, 0}, platform::Quat(1, 0, 0, 0));
    platform::GameObject* c = spawner->Spawn({0, 0, 0}, platform::Quat(1, 0, 0, 0));
    EXPECT_TRUE(b == a || c == a);
    EXPECT_EQ(spawner->IdleCount(), 0);
}

TEST_F(ProjectileTest, AProjectileNoPoolMadeIsDestroyedWhenItDespawnsItself) {
    platform::GameObject* loose = engine.ActiveScene().CreateGameObject("Loose");
    auto* p = loose->AddComponent<ProjectileController>();
    p->speed = 100;
    p->OnSpawn();
    platform::Ref<platform::GameObject> ref = loose;
    engine.RunFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace aircraft_test
