// Rigid bodies in the fixed step: a thrown body falls and rests on the ground plane, force
// modes, torque impulses, kinematic switching, and sleeping bodies woken by outside moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace platform {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // A dynamic 1 x 1 x 1 box at `position`.
    Rigidbody* Crate(Vec3 position, Vec3 euler = {0, 0, 0}) {
        GameObject* go = engine.ActiveScene().CreateGameObject("crate");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<Rigidbody>();
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.physics().FixedStep(Engine::kFixedStep);
    }
    static float Bottom(Rigidbody* body) {
        return body->GetComponent<BoxCollider>()->bounds().min().y;
    }
    Engine engine;
};

TEST_F(RigidbodyTest, BodyThrownWithAnImpulseRisesFallsAndRestsOnTheGround) {
    Rigidbody* body = Crate({0, 5, 0});
    body->SetMass(2);
    body->AddForce({0, 5, 10}, ForceMode::Impulse);  // 2.5 up and 5 forward per second
    EXPECT_FLOAT_EQ(body->velocity().z, 5);
    float highest = 0, landedAtZ = -1;
    for (int i = 0; i < 250; ++i) {  // five seconds
        Step();
        highest = std::max(highest, body->transform()->position().y);
        if (landedAtZ < 0 && Bottom(body) <= 1e-4f) {
            landedAtZ = body->transform()->position().z;
        }
        EXPECT_GE(Bottom(body), -1e-4f) << "sank into the ground at step " << i;
    }
    // Apex near 5 + 2.5^2 / (2 g) = 5.32 (a little lower in 0.02 s steps); landing after
    // about 1.25 s of flight at 5 units per second.
    EXPECT_NEAR(highest, 5.30f, 0.03f);
    EXPECT_NEAR(landedAtZ, 6.2f, 0.15f);
    // Friction (0.6 g) then takes the 5 units per second away over about 2.1 units.
    EXPECT_NEAR(body->transform()->position().z, 6.2f + 2.12f, 0.25f);
    EXPECT_NEAR(Bottom(body), 0, 1e-4f);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, TurnedBoxRestsOnItsLowestCorner) {
    Rigidbody* body = Crate({0, 3, 0}, {0, 0, 45});
    Step(150);
    EXPECT_NEAR(Bottom(body), 0, 1e-4f);
    EXPECT_NEAR(body->transform()->position().y, 0.70711f, 1e-3f);
}

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, force 4 on a body of mass 2
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTime) {
    const ModeCase cases[] = {
        {ForceMode::Force, 4 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 4 * 0.02f},
        {ForceMode::Impulse, 4 / 2.0f},
        {ForceMode::VelocityChange, 4},
    };
    for (const ModeCase& c : cases) {
        Rigidbody* body = Crate({0, 10, 0});
        body->SetMass(2);
        body->SetUseGravity(false);
        body->AddForce({4, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->transform()->position().x, c.expectedSpeed * 0.02f, 1e-6f);
        Step();  // forces act for one step only; the speed then holds
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-5f);
        body->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsTheBodyByItsInertia) {
    Rigidbody* body = Crate({0, 10, 0});
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    // A unit cube of mass 1 resists turning with 1/6.
    body->AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->angularVelocity().y, 3, 1e-4f);
    Step(10);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 3 * 0.2f * math::kRad2Deg, 0.01f);
    // Spin is capped at maxAngularVelocity.
    body->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(glm::length(body->angularVelocity()), body->maxAngularVelocity(), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyStaysWhereItIsPutUntilMadeDynamic) {
    Rigidbody* body = Crate({0, 4, 0});
    body->SetIsKinematic(true);
    body->AddForce({0, 0, 10}, ForceMode::Impulse);
    Step(20);
    EXPECT_EQ(body->transform()->position(), Vec3(0, 4, 0));
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    body->SetIsKinematic(false);
    body->AddForce({0, 0, 10}, ForceMode::Impulse);
    Step(10);
    EXPECT_LT(body->transform()->position().y, 4);
    EXPECT_GT(body->transform()->position().z, 0);
    body->SetIsKinematic(true);  // stops at once, where it is
    const Vec3 held = body->transform()->position();
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    Step(10);
    EXPECT_EQ(body->transform()->position(), held);
}

TEST_F(RigidbodyTest, SleepingBodyMovedFromOutsideFallsAgain) {
    Rigidbody* body = Crate({0, 0.5f, 0});
    Step(5);
    ASSERT_TRUE(body->IsSleeping());
    body->transform()->SetPosition({0, 3, 0});
    Step();
    EXPECT_FALSE(body->IsSleeping());
    Step(100);
    EXPECT_NEAR(Bottom(body), 0, 1e-4f);
}

TEST_F(RigidbodyTest, BodyWithoutASolidColliderRestsOnItsOrigin) {
    GameObject* go = engine.ActiveScene().CreateGameObject("marker");
    go->transform()->SetPosition({0, 2, 0});
    go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    Rigidbody* body = go->AddComponent<Rigidbody>();
    Step(100);
    EXPECT_NEAR(go->transform()->position().y, 0, 1e-5f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, FramesRunTheBodyInFixedSteps) {
    Rigidbody* body = Crate({0, 50, 0});
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 1});
    engine.RunSeconds(1.0);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_NEAR(body->transform()->position().z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace platform
