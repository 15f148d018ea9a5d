// The flag holder on an aircraft: a collider tagged "Flag" takes the aircraft back to the pool
// without an explosion; other colliders leave it flying.
#include "track/hold_flag.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "tests/track/flag_scene.h"

namespace flag_test {
namespace {

class HoldFlagTest : public FlagTest {
protected:
    void SetUp() override {
        BuildFlagLevel();
        explosionsBefore = Explosions();
    }
    // A flying aircraft from the pool carrying a HoldFlag, inside a trigger box tagged `tag`.
    PlaneAirCraft* FlyInto(const std::string& tag) {
        GameObject* piece = engine.ActiveScene().CreateGameObject("Piece");
        piece->SetTag(tag);
        piece->transform()->SetPosition({0, 1, 15});
        piece->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        PlaneAirCraft* plane = pool->GetFromPool();
        auto* holder = plane->gameObject()->AddComponent<HoldFlag>();
        holder->planeAirCraft = plane;
        holder->stateController = plane->StateController();
        plane->SetDamage(3);
        plane->SetColliderEnabled(true);
        plane->transform()->SetPosition({0, 1, 15});
        engine.RunFrames(2);
        return plane;
    }
    int Explosions() {
        int n = 0;
        for (GameObject* go : engine.ActiveScene().RootObjects())
            n += go->name() == "Explosion(Clone)" ? 1 : 0;
        return n;
    }

    int explosionsBefore = 0;
};

TEST_F(HoldFlagTest, AFlagTakesTheAircraftBackWithoutAnExplosion) {
    PlaneAirCraft* plane = FlyInto("Flag");
    EXPECT_TRUE(pool->IsIdle(plane));
    EXPECT_FALSE(plane->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(plane->Damage(), 0) << "reset by the pool";
    EXPECT_EQ(Explosions(), explosionsBefore);
}

TEST_F(HoldFlagTest, OtherCollidersLeaveTheAircraftFlying) {
    PlaneAirCraft* plane = FlyInto("Untagged");
    EXPECT_FALSE(pool->IsIdle(plane));
    EXPECT_TRUE(plane->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(plane->Damage(), 3);
}

}  // namespace
}  // namespace flag_test
