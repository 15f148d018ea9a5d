// Transforms: left-handed conventions, Euler order z-x-y, parenting that keeps the world pose,
// and a world cache that follows changes up the chain.
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "tests/fixtures/expect_vec.h"

namespace platform {
namespace {

using test::ExpectVecNear;

// Pins down the rotation conventions and how a Transform gets its world pose from its chain of
// parents. The Math tests turn axis vectors and compare Euler angles with separate axis turns. The
// TransformTest cases build small trees through Make, which creates an object in the active scene
// and returns its transform. They then change a pose or a parent link and read the results back,
// so a stale cached pose would show.
TEST(Math, PositiveYawTurnsForwardTowardsRight) {
    ExpectVecNear(math::Euler({0, 90, 0}) * math::kForward, {1, 0, 0});
    ExpectVecNear(math::Euler({90, 0, 0}) * math::kForward, {0, -1, 0});  // pitch down
    ExpectVecNear(math::Euler({0, 0, 90}) * math::kRight, {0, 1, 0});
}

TEST(Math, EulerAppliesZThenXThenY) {
    const Quat q = math::Euler({30, 40, 50});
    // In a quaternion product the rightmost factor acts first, so this reads as z, then x, then y.
    const Quat manual = math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) *
                        math::AngleAxis(50, math::kForward);
    EXPECT_LT(math::Angle(q, manual), 1e-3f);
}

TEST(Math, EulerRoundTrips) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 0, 0}, {0, 270, 0}, {45, 180, 315}, {89, 10, 0}};
    for (const Vec3& e : cases) {
        const Quat q = math::Euler(e);
        // Different angle triples can describe the same turn, so the rotations are compared, not
        // the angles. The case with pitch 89 lies close to 90, where yaw and roll can no longer be
        // told apart.
        EXPECT_LT(math::Angle(math::Euler(math::ToEuler(q)), q), 1e-2f) << e.x << "," << e.y;
    }
    // A negative angle comes back a full turn higher: -10 becomes 350.
    ExpectVecNear(math::ToEuler(math::Euler({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return engine.ActiveScene().CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
    Transform* p = Make("p");
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    Transform* c = Make("c", p);
    c->SetLocalPosition({0, 0, 1});
    // Scale acts first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and adding the parent's (10, 0, 0) gives 12.
    ExpectVecNear(c->position(), {12, 0, 0});
    ExpectVecNear(c->forward(), {1, 0, 0});
    ExpectVecNear(c->lossyScale(), {2, 2, 2});
    p->SetPosition({0, 5, 0});  // the cached child pose follows
    ExpectVecNear(c->position(), {2, 5, 0});
    ExpectVecNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
}

// The world matrix is the full product of the chain's T * R * S matrices, bit for bit: replays
// and recorded sessions depend on every pose coming out exactly as before.
TEST_F(TransformTest, TheWorldMatrixIsExactlyTheFullProductDownAChain) {
    Transform* a = Make("a");
    a->SetLocalPosition({3.25f, -1.5f, 40.125f});
    a->SetLocalRotation(math::Euler({12.5f, 33, -7}));
    a->SetLocalScale({1.5f, 0.75f, 2});
    Transform* b = Make("b", a);
    b->SetLocalPosition({-0.3f, 2.7f, 0.1f});
    b->SetLocalRotation(math::Euler({-80, 190.5f, 45}));
    b->SetLocalScale({0.2f, 3, 1});
    Transform* c = Make("c", b);
    c->SetLocalPosition({1e-3f, 7, -12});
    c->SetLocalRotation(math::Euler({0, 0, 271}));
    // Builds one transform's local matrix from its parts; the scale is rightmost and so applies to
    // a point first.
    const auto trs = [](const Transform* t) {
        return glm::translate(Mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
               glm::scale(Mat4(1), t->localScale());
    };
    // Floating-point matrix products can differ in the last bits when grouped differently, so the
    // expected values multiply the parent's finished world matrix by the child's local one, from
    // the top of the chain down.
    const Mat4 ab = a->localToWorldMatrix() * trs(b);
    const Mat4 abc = ab * trs(c);
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(b->localToWorldMatrix()[col][row], ab[col][row]) << col << "," << row;
            EXPECT_EQ(c->localToWorldMatrix()[col][row], abc[col][row]) << col << "," << row;
        }
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPoseByDefault) {
    Transform* p = Make("p");
    p->SetPosition({5, 0, 5});
    p->SetEulerAngles({0, 45, 0});
    Transform* c = Make("c");
    c->SetPosition({1, 2, 3});
    c->SetParent(p);
    ExpectVecNear(c->position(), {1, 2, 3});
    // The parent is yawed by 45 degrees, so the child's local rotation must take up the opposite
    // turn for its world rotation to stay the identity.
    EXPECT_LT(math::Angle(c->rotation(), Quat(1, 0, 0, 0)), 1e-3f);
    Transform* d = Make("d");
    d->SetLocalPosition({1, 0, 0});
    // With false the local values are kept instead, so the object moves along into the parent's
    // space.
    d->SetParent(p, false);
    ExpectVecNear(d->localPosition(), {1, 0, 0});
    ExpectVecNear(d->position(), p->TransformPoint({1, 0, 0}));
}

TEST_F(TransformTest, FindWalksPathsAndSiblingOrder) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", a);
    Make("z", root);
    EXPECT_EQ(root->Find("a/b"), b);
    // A bare name matches direct children only; b is a grandchild and needs the full path.
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->GetChild(1)->gameObject()->name(), "z");
    // The order changes from a, z to z, a, which puts a at index 1.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(1), a);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Transform* off = Make("off");
    off->gameObject()->SetActive(false);
    Transform* c = Make("c");
    c->SetParent(off);
    // The child was never switched off itself; the inactive parent alone makes it inactive in the
    // hierarchy.
    EXPECT_FALSE(c->gameObject()->activeInHierarchy());
}

TEST_F(TransformTest, LookupsFindByNameTagAndType) {
    GameObject* a = engine.ActiveScene().CreateGameObject("runner");
    a->SetTag("Player");
    class Marker : public Component {};
    a->AddComponent<Marker>();
    EXPECT_EQ(FindWithTag("Player"), a);
    EXPECT_EQ(engine.ActiveScene().FindObjectOfType<Marker>(), a->GetComponent<Marker>());
    EXPECT_EQ(a->GetComponent<Transform>(), a->transform());
    GameObject* child = engine.ActiveScene().CreateGameObject("child", a->transform());
    EXPECT_EQ(child->GetComponentInParent<Marker>(), a->GetComponent<Marker>());
    // The search begins at the object itself, so its own Transform is found before the child's.
    EXPECT_EQ(a->GetComponentInChildren<Transform>(), a->transform());
    a->SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    // Passing true includes inactive objects, which the tag lookup above leaves out.
    EXPECT_NE(engine.ActiveScene().FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
}  // namespace platform
