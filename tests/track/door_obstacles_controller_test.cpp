// A door's rocks: damage throws the truncated share of the starting pile, each rock picked at
// random from those still there; a thrown rock flies forward with a spin, lies for 1.35 s, then
// shrinks away and is destroyed; a rock without its body or collider is reported and stays.
#include "track/door_obstacles_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "tests/track/door_scene.h"

namespace door_test {
namespace {

// Builds a pile of rocks, damages it and follows the rocks through the throw, the rest on the
// ground and their removal. AddPile hands the rocks to the controller and runs a frame so that it
// can record the starting count; only then may Damage be called. The controller's own list shrinks
// as rocks go, while the fixture's list keeps them all for comparison.
class RockPile : public DoorSceneTest {
protected:
    // A pile of `count` rocks hanging 2 units up (so a thrown rock is in the air at first).
    DoorObstaclesController* AddPile(int count) {
        platform::Scene& scene = engine.ActiveScene();
        GameObject* pile = scene.CreateGameObject("Rocks");
        pile->transform()->SetPosition({0, 2, 10});
        auto* controller = pile->AddComponent<DoorObstaclesController>();
        for (int i = 0; i < count; ++i) {
            GameObject* rock =
                AddRock(scene, pile->transform(), {static_cast<float>(i) * 1.5f, 0, 0});
            // Filled before the frame below, since firstCount is taken from this list and later
            // shares are worked out from it.
            controller->doorObstacle.push_back(rock->transform());
            rocks.push_back(rock);
        }
        engine.RunFrame();
        return controller;
    }
    // Rocks no longer under the pile.
    int Detached(const DoorObstaclesController& pile) const {
        // A throw unparents the rock, so the parent tells whether it has gone. This reads through
        // the raw pointers, so call it before a thrown rock is destroyed.
        return static_cast<int>(std::count_if(rocks.begin(), rocks.end(), [&](GameObject* r) {
            return r->transform()->parent() != pile.transform();
        }));
    }

    std::vector<GameObject*> rocks;
};

// percents and thrown run in parallel and need the same length. The thrown numbers are running
// totals, not rocks per call.
struct ShareCase {
    int rocks;
    std::vector<float> percents;
    std::vector<int> thrown;  // throwCount after each call
};

class RockShare : public RockPile, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(RockShare, DamageThrowsTheTruncatedShareOfTheStartingPile) {
    const ShareCase& c = GetParam();
    DoorObstaclesController* pile = AddPile(c.rocks);
    EXPECT_EQ(pile->firstCount, c.rocks);
    // The calls share one pile, so a later share includes the rocks thrown earlier.
    for (std::size_t i = 0; i < c.percents.size(); ++i) {
        SCOPED_TRACE(c.percents[i]);
        pile->Damage(c.percents[i]);
        EXPECT_EQ(pile->throwCount, c.thrown[i]);
        EXPECT_EQ(Detached(*pile), c.thrown[i]);
        EXPECT_EQ(static_cast<int>(pile->doorObstacle.size()), c.rocks - c.thrown[i]);
    }
}

// Ten rocks at 0.25 give 2.5, cut to 2; 0.5 then asks for 5 in total, so three more go. After 0.5,
// a share of 0.3 asks for 3, fewer than the 5 already gone, and throws none. A share of 1.5 stops
// at the whole pile and -1 throws nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RockShare,
                         ::testing::Values(ShareCase{10, {0.25f, 0.5f}, {2, 5}},
                                           ShareCase{10, {0.09f}, {0}},
                                           ShareCase{10, {0.5f, 0.3f}, {5, 5}},
                                           ShareCase{4, {0.99f}, {3}}, ShareCase{6, {1.5f}, {6}},
                                           ShareCase{6, {-1}, {0}},
                                           ShareCase{3, {0.4f, 0.7f, 1}, {1, 2, 3}}));

TEST_F(RockPile, AThrownRockFliesForwardWithASpinThenShrinksAwayAndIsDestroyed) {
    DoorObstaclesController* pile = AddPile(1);
    GameObject* rock = rocks[0];
    auto* body = rock->GetComponent<platform::Rigidbody>();
    auto* collider = rock->GetComponent<platform::MeshCollider>();
    const float startZ = rock->transform()->position().z;
    pile->Damage(1);
    EXPECT_EQ(rock->transform()->parent(), nullptr);
    // AddRock leaves the collider off and the body kinematic without gravity, so the throw has to
    // switch all three.
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    engine.RunFrames(3);
    // An impulse changes velocity by impulse divided by mass, so the two numbers match for a body
    // of mass 1.
    EXPECT_NEAR(body->velocity().z, DoorObstaclesController::kThrowImpulse, 1e-3f);
    EXPECT_LT(body->velocity().y, 0) << "it falls";
    EXPECT_GT(glm::length(body->angularVelocity()), 0.1f);

    // The Ref turns false once the rock is destroyed, which a raw pointer could not show.
    platform::Ref<GameObject> alive = rock;
    engine.RunSeconds(1.35);
    EXPECT_TRUE(body->isKinematic()) << "it lies still 1.35 s after the throw";
    EXPECT_GT(rock->transform()->position().z, startZ + 3);
    // The shrink ends 1.35 + 0.35 = 1.7 s after the throw. This point is a little past 1.6 s, so
    // the rock is small but still there; the next 0.15 s carries it past the end.
    engine.RunSeconds(0.25);
    ASSERT_TRUE(alive);
    EXPECT_LT(rock->transform()->localScale().x, 0.7f) << "shrinking over 0.35 s";
    engine.RunSeconds(0.15);
    EXPECT_FALSE(alive);
}

TEST_F(RockPile, ARockWithoutItsBodyOrColliderIsCountedReportedAndStays) {
    DoorObstaclesController* pile = AddPile(2);
    // Each rock loses a different part, and the names set below tell the two warnings apart.
    platform::Destroy(rocks[0]->GetComponent<platform::Rigidbody>());
    platform::Destroy(rocks[1]->GetComponent<platform::MeshCollider>());
    rocks[0]->SetName("NoBody");
    rocks[1]->SetName("NoCollider");
    // Lets the removals take effect before the pile is damaged.
    engine.RunFrame();
    platform::LogCapture log;
    pile->Damage(1);
    // Both rocks count as thrown and leave the list, although they stay under the pile.
    EXPECT_EQ(pile->throwCount, 2);
    EXPECT_TRUE(pile->doorObstacle.empty());
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 2);
    for (const char* name : {"NoBody", "NoCollider"}) {
        EXPECT_TRUE(
            log.Contains(std::string("'") + name + "' needs a Rigidbody and a MeshCollider"))
            << name;
    }
    // Longer than the 1.7 s after which a thrown rock would be gone, so surviving it shows that no
    // removal was started.
    engine.RunSeconds(2);
    for (GameObject* rock : rocks) {
        EXPECT_EQ(rock->transform()->parent(), pile->transform());
        EXPECT_TRUE(rock->IsAlive());
    }
}

}  // namespace
}  // namespace door_test
