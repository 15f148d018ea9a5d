// Renderers: world bounds from the transform, registration while enabled on an active object,
// blend-shape weights and baking, cloth sway, trail point history (spacing, ageing, a fresh
// start when switched on) and 3D labels.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/render_list.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {

// Compares addresses and never follows the pointer, so it can still be asked about a renderer that
// has already been destroyed.
template <class T>
bool Listed(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class RendererTest : public ::testing::Test {
protected:
    // The object is created active in the running scene, so the renderer is registered by the time
    // it is returned and no frame has to run first.
    MeshRenderer* MakeBox(const char* name) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = std::make_shared<Material>();
        return r;
    }
    Engine engine;
};

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
    MeshRenderer* r = MakeBox("crate");
    r->transform()->SetPosition({5, 1, 20});
    r->transform()->SetLocalScale({2, 4, 2});
    // The bounds reflect the transform at the time of the call, with no frame in between. The unit
    // cube scaled by (2, 4, 2) gives that size, while the local bounds leave the scale out.
    const Bounds b = r->bounds();
    EXPECT_EQ(b.center, Vec3(5, 1, 20));
    EXPECT_EQ(b.size(), Vec3(2, 4, 2));
    EXPECT_EQ(r->localBounds().size(), Vec3(1, 1, 1));
}

TEST_F(RendererTest, ListedOnlyWhileEnabledOnAnActiveObject) {
    MeshRenderer* r = MakeBox("crate");
    // The reference is taken once and read after every change below, so the registry must keep
    // updating this same list rather than hand out a new one.
    const auto& list = RenderRegistry::Current().meshRenderers();
    EXPECT_TRUE(Listed(list, r));
    r->SetEnabled(false);
    EXPECT_FALSE(Listed(list, r));
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(Listed(list, r));
    r->gameObject()->SetActive(true);
    EXPECT_TRUE(Listed(list, r));
    Destroy(r->gameObject());
    // Destruction is given a frame to take effect before the list is checked. From here on r
    // serves only as an address.
    engine.RunFrame();
    EXPECT_FALSE(Listed(list, r));
}

// The object is never switched off, so it is its place in the template scene that keeps the
// renderer off the list.
TEST_F(RendererTest, TemplatesAreNeverListed) {
    GameObject* t = engine.TemplateScene().CreateGameObject("prefab");
    auto* r = t->AddComponent<MeshRenderer>();
    EXPECT_FALSE(
        Listed(RenderRegistry::Current().meshRenderers(), static_cast<const MeshRenderer*>(r)));
}

TEST_F(RendererTest, MeshComesFromTheFilterAddedLater) {
    GameObject* go = engine.ActiveScene().CreateGameObject("late");
    auto* r = go->AddComponent<MeshRenderer>();
    // With no filter the mesh is null. The renderer must look the filter up again later instead of
    // remembering this answer.
    EXPECT_EQ(r->mesh(), nullptr);
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Sphere);
    // Primitive hands back the same shared mesh for the same type, which is what makes comparing
    // addresses valid.
    EXPECT_EQ(r->mesh(), Mesh::Primitive(PrimitiveType::Sphere).get());
}

TEST_F(RendererTest, BlendShapeWeightsBakeIntoTheMesh) {
    GameObject* go = engine.ActiveScene().CreateGameObject("roll");
    auto* s = go->AddComponent<SkinnedMeshRenderer>();
    // A skinned renderer holds its mesh itself, so no MeshFilter is added.
    s->sharedMesh = Mesh::Primitive(PrimitiveType::Cylinder);
    EXPECT_EQ(s->GetBlendShapeWeight(0), 0.0f);
    const auto v = s->weightsVersion();
    s->SetBlendShapeWeight(0, 50);  // (maxHealth - 20) * 100 / 980 for a mid roll
    EXPECT_GT(s->weightsVersion(), v);
    Mesh baked;
    s->BakeMesh(baked);
    EXPECT_NEAR(baked.bounds().size().x, 1.5f, 1e-3f);  // radius 0.5 grown by half
    EXPECT_NEAR(baked.bounds().size().y, 2.0f, 1e-3f);
    // The local bounds may be looser than the baked shape but must not be smaller, hence a lower
    // limit instead of an equality.
    EXPECT_GE(s->localBounds().size().x, 1.5f - 1e-3f);
    s->SetBlendShapeWeight(3, 100);  // a shape the mesh lacks: stored, ignored when baking
    EXPECT_EQ(s->GetBlendShapeWeight(3), 100.0f);
    // Baking into the same target again must start from the base shape. Adding to the previous
    // result would take the radius from 0.75 to 1 and the width to 2.
    s->BakeMesh(baked);
    EXPECT_NEAR(baked.bounds().size().x, 1.5f, 1e-3f);
    // A negative index is ignored when written and reads back as 0, unlike an index past the
    // mesh's shapes, which is stored.
    s->SetBlendShapeWeight(-1, 10);
    EXPECT_EQ(s->GetBlendShapeWeight(-1), 0.0f);
}

TEST_F(RendererTest, ClothSwaysAwayFromItsPinnedEdgeOnly) {
    GameObject* go = engine.ActiveScene().CreateGameObject("flag");
    auto* cloth = go->AddComponent<Cloth>();
    cloth->pinnedX = -1;
    float pinnedMax = 0, freeMax = 0;
    // The sway is sampled over two seconds because a single moment could catch the wave at zero.
    // The largest value found approaches the amplitude, and the tolerance covers a peak falling
    // between samples.
    for (double t = 0; t < 2; t += 0.05) {
        pinnedMax = std::max(pinnedMax, std::abs(cloth->Displacement({-1, 0, 0}, t).z));
        freeMax = std::max(freeMax, std::abs(cloth->Displacement({1, 0, 0}, t).z));
    }
    // Exactly zero, not merely small: the pinned edge must not move at any sampled time.
    EXPECT_EQ(pinnedMax, 0.0f);
    EXPECT_NEAR(freeMax, cloth->waveAmplitude, 0.01f);
}

// The short lifetime and spacing make the point counts easy to work out: at 60 frames a second,
// half a second of movement keeps about 30 points.
class TrailTest : public RendererTest {
protected:
    TrailTest() {
        plane = engine.ActiveScene().CreateGameObject("plane");
        trail = plane->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
        trail->sharedMaterial = std::make_shared<Material>("Unlit");
    }
    // Moves first and then runs the frame, so each frame records the position just reached and the
    // starting position is never a point.
    void Fly(int frames, Vec3 step) {
        for (int i = 0; i < frames; ++i) {
            plane->transform()->SetPosition(plane->transform()->position() + step);
            engine.RunFrame();
        }
    }
    GameObject* plane;
    TrailRenderer* trail;
};

TEST_F(TrailTest, RecordsPointsAsTheObjectMovesAndDropsOldOnes) {
    Fly(10, {0, 0, 1});
    EXPECT_EQ(trail->positionCount(), 10);
    // Points run from oldest to newest. Ten steps from z = 0 record 1 to 10, so index 9 holds 10.
    EXPECT_EQ(trail->GetPosition(9), Vec3(0, 0, 10));
    // The five steps add up to 0.05, under the spacing of 0.1. Only 15 frames, a quarter of a
    // second, have passed by then, so no old point has expired either.
    Fly(5, {0, 0, 0.01f});  // closer than the minimum spacing: no new points
    EXPECT_EQ(trail->positionCount(), 10);
    Fly(60, {0, 0, 1});  // a second later only the last half second remains
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    // The newest point lies at 10 + 0.05 + 60 = 70.05.
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).z, 70.05f, 1e-3f);
    // The start width belongs to the newest point, at the object, and the end width to the oldest,
    // at index 0.
    EXPECT_FLOAT_EQ(trail->WidthAt(trail->positionCount() - 1), trail->startWidth);
    EXPECT_FLOAT_EQ(trail->WidthAt(0), trail->endWidth);
}

TEST_F(TrailTest, SwitchingOnStartsAFreshHistory) {
    Fly(10, {0, 0, 1});
    trail->SetEnabled(false);
    plane->transform()->SetPosition({100, 0, 0});  // parked in the pool
    engine.RunFrame();
    EXPECT_EQ(trail->positionCount(), 10);  // frozen while off
    trail->SetEnabled(true);
    // The history is emptied by the switch itself, before any frame runs. Otherwise the trail
    // would join the old flight to the parking place with one long streak.
    EXPECT_EQ(trail->positionCount(), 0);
    Fly(3, {0, 0, 1});
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vec3(100, 0, 1));
}

// A pooled aircraft's trail is a copy made at load and first switched on in the middle of play:
// it keeps every authored setting and records its whole lifetime without allocating.
TEST_F(TrailTest, AParkedCopySwitchedOnInPlayKeepsItsSettingsAndRecordsWithoutAllocating) {
    trail->time = 1;
    trail->startWidth = 0.7f;
    trail->endWidth = 0.2f;
    trail->minVertexDistance = 0.3f;
    trail->startColor = Color::Red();
    trail->endColor = Color::Green();
    // Switched off before copying, so that the copies begin inactive and their trails first start
    // when they are activated.
    plane->SetActive(false);
    GameObject* parked = engine.Instantiate(*plane);
    auto* copy = parked->GetComponent<TrailRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->time, 1.0f);
    EXPECT_EQ(copy->startWidth, 0.7f);
    EXPECT_EQ(copy->endWidth, 0.2f);
    EXPECT_EQ(copy->minVertexDistance, 0.3f);
    EXPECT_EQ(copy->startColor, Color::Red());
    EXPECT_EQ(copy->endColor, Color::Green());
    // The material is shared with the original, not duplicated.
    EXPECT_EQ(copy->sharedMaterial, trail->sharedMaterial);
    // Another copy flies first and is parked again, so the engine's own lists have grown.
    GameObject* warmUp = engine.Instantiate(*plane);
    warmUp->SetActive(true);
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    warmUp->SetActive(false);
    engine.RunFrame();

    // Counting starts before the activation, so any room the trail takes on being switched on
    // would count as an allocation too.
    const std::uint64_t before = AllocationCount();
    parked->SetActive(true);
    // Steps of 1 exceed the spacing of 0.3, so every frame adds a point, and 60 frames fill the
    // lifetime of one second.
    for (int i = 0; i < 60; ++i) {
        parked->transform()->SetPosition(parked->transform()->position() + Vec3(0, 0, 1));
        engine.RunFrame();
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_NEAR(copy->positionCount(), 60, 1) << "a second of flight, every point kept";

    // A window's frames come unevenly: a second of them twice as fast keeps a point a frame
    // and still finds the room taken.
    const std::uint64_t uneven = AllocationCount();
    // The 60 earlier points expire during this second while 120 new ones arrive, so the count
    // climbs from about 60 to 120 and the room must hold twice the points of the first run.
    for (int i = 0; i < 120; ++i) {
        parked->transform()->SetPosition(parked->transform()->position() + Vec3(0, 0, 1));
        engine.RunFrame(1.0 / 120.0);
    }
    EXPECT_EQ(AllocationCount() - uneven, 0u);
    EXPECT_NEAR(copy->positionCount(), 120, 1);
}

TEST_F(TrailTest, NotEmittingOnlyAges) {
    Fly(10, {0, 0, 1});
    // Unlike a disabled trail, which keeps its points frozen, one that isn't emitting goes on
    // ageing them. The 60 frames last a second, twice the lifetime, so all ten are gone despite
    // the movement.
    trail->emitting = false;
    Fly(60, {0, 0, 1});
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RendererTest, LabelsAreListedWhileOn) {
    GameObject* go = engine.ActiveScene().CreateGameObject("label");
    auto* t = go->AddComponent<TextMesh>();
    t->SetText("x2");
    EXPECT_TRUE(Listed(RenderRegistry::Current().labels(), t));
    go->SetActive(false);
    EXPECT_FALSE(Listed(RenderRegistry::Current().labels(), t));
    // No size is set here, so this checks the defaults: 48 * 0.1 / 10 = 0.48 units a line.
    EXPECT_FLOAT_EQ(t->lineHeight(), 48 * 0.1f / 10.0f);
}

}  // namespace
}  // namespace platform
