// Collider shapes: world bounds from the transform (rotation and scale respected), exact overlap
// tests of boxes and spheres, and mesh colliders taking their mesh's bounds.
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class ColliderTest : public ::testing::Test {
protected:
    GameObject* Object(Vec3 position, Vec3 euler = {0, 0, 0}, Vec3 scale = {1, 1, 1},
                       Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject("o", parent);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    Engine engine;
};

struct BoundsCase {
    Vec3 euler, scale, center, size;
    Vec3 expectedCenter, expectedSize;
};

TEST_F(ColliderTest, BoxBoundsFollowPositionRotationScaleAndCentre) {
    const BoundsCase cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 4}, {5, 0, 0}, {2, 1, 4}},
        // Scale stretches each local axis.
        {{0, 0, 0}, {2, 3, 0.5f}, {0, 0, 0}, {2, 1, 4}, {5, 0, 0}, {4, 3, 2}},
        // A quarter turn about y swaps the x and z extents; the centre turns with it
        // (+z turns towards +x, so local +x ends on world -z).
        {{0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 4}, {5, 0, -1}, {4, 1, 2}},
        // An eighth turn about z: a unit square's diagonal is sqrt 2.
        {{0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {5, 0, 0}, {1.41421f, 1.41421f, 1}},
        // Scale then rotation: the scaled centre offset turns too.
        {{0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {1, 1, 1}, {5, 0, -2}, {1, 1, 2}},
        // Negative scale mirrors but keeps a positive size.
        {{0, 0, 0}, {-1, 1, 1}, {1, 0, 0}, {1, 1, 1}, {4, 0, 0}, {1, 1, 1}},
    };
    for (const BoundsCase& c : cases) {
        auto* box = Object({5, 0, 0}, c.euler, c.scale)->AddComponent<BoxCollider>();
        box->SetCenter(c.center);
        box->SetSize(c.size);
        const Bounds b = box->bounds();
        SCOPED_TRACE(testing::Message() << "euler y " << c.euler.y << " z " << c.euler.z);
        ExpectNear(b.center, c.expectedCenter);
        ExpectNear(b.size(), c.expectedSize);
    }
}

TEST_F(ColliderTest, ChildBoxTakesItsParentsRotationAndScale) {
    GameObject* parent = Object({0, 0, 10}, {0, 90, 0}, {2, 2, 2});
    auto* box =
        Object({1, 0, 0}, {0, 0, 0}, {1, 1, 1}, parent->transform())->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 3});
    const Bounds b = box->bounds();
    ExpectNear(b.center, {0, 0, 8});
    ExpectNear(b.size(), {6, 2, 2});
}

TEST_F(ColliderTest, SphereRadiusScalesWithTheLargestAxis) {
    auto* ball = Object({0, 1, 0}, {0, 0, 0}, {1, 3, 2})->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);
    ball->SetCenter({0, 1, 0});
    const Bounds b = ball->bounds();
    ExpectNear(b.center, {0, 4, 0});
    ExpectNear(b.size(), {3, 3, 3});
}

WorldShape BoxAt(Vec3 position, float yawDegrees, Vec3 size) {
    const Quat rotation = math::Euler({0, yawDegrees, 0});
    const Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return WorldShape::Box(m, Vec3(0.0f), size);
}

WorldShape BoxTurned(Vec3 position, Vec3 axis, float degrees) {
    const Mat4 m = glm::translate(Mat4(1.0f), position) *
                   glm::mat4_cast(glm::angleAxis(glm::radians(degrees), axis));
    return WorldShape::Box(m, Vec3(0.0f), {1, 1, 1});
}

struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlaps;
};

TEST_F(ColliderTest, ExactOverlapOfBoxesAndSpheres) {
    const float d = 0.7071068f;  // half the diagonal of a unit square
    const OverlapCase cases[] = {
        {"apart boxes", BoxAt({0, 0, 0}, 0, {1, 1, 1}), BoxAt({1.1f, 0, 0}, 0, {1, 1, 1}), false},
        {"touching boxes", BoxAt({0, 0, 0}, 0, {1, 1, 1}), BoxAt({1, 0, 0}, 0, {1, 1, 1}), true},
        // Two diamonds face to face along their diagonal: the bounds overlap, the boxes are
        // 0.01 apart; then 0.01 into each other.
        {"diamonds apart", BoxAt({0, 0, 0}, 45, {1, 1, 1}),
         BoxAt(Vec3(1.01f * d, 0, 1.01f * d), 45, {1, 1, 1}), false},
        {"diamonds meet", BoxAt({0, 0, 0}, 45, {1, 1, 1}),
         BoxAt(Vec3(0.99f * d, 0, 0.99f * d), 45, {1, 1, 1}), true},
        // A diamond's corner against a square's face; then against its corner, which misses.
        {"corner into face", BoxAt({0, 0, 0}, 0, {1, 1, 1}),
         BoxAt({0.5f + d - 0.01f, 0, 0}, 45, {1, 1, 1}), true},
        {"corner by face", BoxAt({0, 0, 0}, 0, {1, 1, 1}), BoxAt({0.95f, 0, 0.95f}, 45, {1, 1, 1}),
         false},
        // Cubes turned about y and about x, offset along the diagonal: only the cross of two
        // of their edges separates them (no face does), until they come 0.2 closer.
        {"edges cross apart", BoxTurned({0, 0, 0}, {0, 1, 0}, 45),
         BoxTurned(Vec3(1.5f / 1.7320508f), {1, 0, 0}, 45), false},
        {"edges cross meet", BoxTurned({0, 0, 0}, {0, 1, 0}, 45),
         BoxTurned(Vec3(1.3f / 1.7320508f), {1, 0, 0}, 45), true},
        {"long thin crossing", BoxAt({0, 0, 0}, 0, {10, 1, 0.2f}),
         BoxAt({0, 0, 0}, 90, {10, 1, 0.2f}), true},
        {"sphere by box corner", WorldShape::Sphere({0.9f, 0, 0.9f}, 0.5f),
         BoxAt({0, 0, 0}, 0, {1, 1, 1}), false},
        {"sphere on box face", WorldShape::Sphere({0.9f, 0, 0}, 0.5f),
         BoxAt({0, 0, 0}, 0, {1, 1, 1}), true},
        {"sphere by turned box", WorldShape::Sphere({1.1f, 0, 0}, 0.5f),
         BoxAt({0, 0, 0}, 45, {1, 1, 1}), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 1.5f, 0}, 1),
         false},
        {"spheres meet", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.4f, 1.4f, 0}, 1),
         true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST_F(ColliderTest, BoxScaledToZeroStaysAPointAtItsCentre) {
    auto* box = Object({3, 0, 0}, {0, 30, 0}, {0, 0, 0})->AddComponent<BoxCollider>();
    const WorldShape s = box->worldShape();
    ExpectNear(s.bounds.min, {3, 0, 0});
    ExpectNear(s.bounds.max, {3, 0, 0});
    EXPECT_TRUE(ShapesOverlap(s, WorldShape::Sphere({3, 0, 0.49f}, 0.5f)));
    EXPECT_FALSE(ShapesOverlap(s, WorldShape::Sphere({3, 0, 0.51f}, 0.5f)));
}

TEST_F(ColliderTest, BoxFlattenedOnOneOrTwoAxesStillCollidesAsAPlateOrARod) {
    // A 2 x 2 plate turned 45 degrees about y: its face looks along (1, 0, 1) / sqrt 2.
    auto* plate = Object({0, 0, 0}, {0, 45, 0}, {1, 1, 0})->AddComponent<BoxCollider>();
    plate->SetSize({2, 2, 2});
    const WorldShape p = plate->worldShape();
    const Vec3 normal = glm::normalize(Vec3(1, 0, 1));
    EXPECT_FALSE(ShapesOverlap(p, WorldShape::Sphere(normal * 0.3f, 0.29f)));
    EXPECT_TRUE(ShapesOverlap(p, WorldShape::Sphere(normal * 0.3f, 0.31f)));
    // A rod of length 2 along the turned x axis, (1, 0, -1) / sqrt 2.
    auto* rod = Object({0, 0, 0}, {0, 45, 0}, {1, 0, 0})->AddComponent<BoxCollider>();
    rod->SetSize({2, 2, 2});
    const WorldShape r = rod->worldShape();
    const Vec3 along = glm::normalize(Vec3(1, 0, -1));
    EXPECT_TRUE(ShapesOverlap(r, WorldShape::Sphere(along * 0.9f + Vec3(0, 0.29f, 0), 0.3f)));
    EXPECT_FALSE(ShapesOverlap(r, WorldShape::Sphere(along * 0.9f + Vec3(0, 0.31f, 0), 0.3f)));
    EXPECT_FALSE(ShapesOverlap(r, WorldShape::Sphere(along * 1.31f, 0.3f)));
}

TEST_F(ColliderTest, MeshColliderUsesItsMeshBounds) {
    GameObject* rock = Object({0, 0, 0}, {0, 0, 0}, {2, 2, 2});
    rock->AddComponent<MeshFilter>()->sharedMesh = Mesh::Box({1, 2, 3});
    auto* fromFilter = rock->AddComponent<MeshCollider>();
    ExpectNear(fromFilter->bounds().size(), {2, 4, 6});

    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{1, 1, 1}, {3, 2, 5}, {2, 1.5f, 1}};
    mesh->MarkChanged();
    auto* fromMesh = Object({0, 0, 0})->AddComponent<MeshCollider>();
    fromMesh->SetSharedMesh(mesh);
    ExpectNear(fromMesh->bounds().center, {2, 1.5f, 3});
    ExpectNear(fromMesh->bounds().size(), {2, 1, 4});

    // Set by hand, on an object whose filter would say otherwise.
    GameObject* other = Object({0, 0, 0});
    other->SetActive(false);
    other->AddComponent<MeshFilter>()->sharedMesh = Mesh::Box({9, 9, 9});
    auto* byHand = other->AddComponent<MeshCollider>();
    byHand->SetLocalBounds({0, 1, 0}, {1, 1, 1});
    other->SetActive(true);
    ExpectNear(byHand->bounds().center, {0, 1, 0});
    ExpectNear(byHand->bounds().size(), {1, 1, 1});
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestOneInTheParentChain) {
    GameObject* top = Object({0, 0, 0});
    Rigidbody* topBody = top->AddComponent<Rigidbody>();
    GameObject* middle = Object({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, top->transform());
    GameObject* leaf = Object({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, middle->transform());
    auto* box = leaf->AddComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), topBody);
    Rigidbody* middleBody = middle->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), middleBody);
    middleBody->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), topBody);
    leaf->transform()->SetParent(nullptr);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace platform
