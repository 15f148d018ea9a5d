// The draw list: visible mesh renderers grouped by (mesh, look) with their world matrices and
// colours, materials that differ only in colour sharing a batch, regrouped when a renderer's
// own material draws with another texture, a renderer of several materials drawn once with
// material 0, hidden renderers and those outside the camera's view left out, and the camera,
// skinned meshes, trails, particles, labels in view and interface gathered for the back end;
// batches dropped and coming back keep the others' order and reuse their storage.
#include "platform/frame/render_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {

class RenderListTest : public ::testing::Test {
protected:
    MeshRenderer* Make(PrimitiveType mesh, const std::shared_ptr<Material>& material, Vec3 at) {
        GameObject* go = engine.ActiveScene().CreateGameObject("r");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = material;
        return r;
    }
    const MeshBatch* Find(const Mesh* mesh, const Material* material) const {
        for (const MeshBatch& b : list.list().batches) {
            if (b.mesh == mesh && b.material == material)
                return &b;
        }
        return nullptr;
    }
    Engine engine;
    RenderList list;
    std::shared_ptr<Material> road = std::make_shared<Material>("Lit");
    std::shared_ptr<Material> wall = [] {
        auto m = std::make_shared<Material>("Lit");
        m->SetMainTexture("textures/wall.png");
        return m;
    }();
};

TEST_F(RenderListTest, GroupsByMeshAndMaterialWithWorldMatrices) {
    // Two cubes share road, one cube has wall, and the sphere shares road but not the mesh: four
    // instances in three batches.
    Make(PrimitiveType::Cube, road, {0, 0, 0});
    Make(PrimitiveType::Cube, road, {0, 0, 5});
    Make(PrimitiveType::Cube, wall, {3, 0, 0});
    Make(PrimitiveType::Sphere, road, {0, 2, 0});
    list.BuildBatches();
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    ASSERT_EQ(list.list().batches.size(), 3u);
    const MeshBatch* roads = Find(cube.get(), road.get());
    ASSERT_NE(roads, nullptr);
    ASSERT_EQ(roads->matrices.size(), 2u);
    // Column 3 of a matrix holds the translation. The second cube made sits at z = 5, so the
    // matrices follow the order in which the renderers were made.
    EXPECT_EQ(Vec3(roads->matrices[1][3]), Vec3(0, 0, 5));
    EXPECT_EQ(roads->renderers.size(), 2u);
    EXPECT_EQ(list.list().instanceCount, 4);
}

TEST_F(RenderListTest, HiddenAndIncompleteRenderersAreLeftOut) {
    MeshRenderer* off = Make(PrimitiveType::Cube, road, {});
    MeshRenderer* inactive = Make(PrimitiveType::Cube, road, {});
    MeshRenderer* noMaterial = Make(PrimitiveType::Cube, nullptr, {});
    Make(PrimitiveType::Cube, road, {});
    // Three ways to be left out: the component is disabled, its object is inactive, or it has no
    // material. The fourth cube is the one that counts.
    off->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    (void)noMaterial;
    list.BuildBatches();
    EXPECT_EQ(list.list().instanceCount, 1);
    // Coming back needs nothing but the flag and a new build: the count goes from 1 to 2 while the
    // other two stay out.
    off->SetEnabled(true);
    list.BuildBatches();
    EXPECT_EQ(list.list().instanceCount, 2);
}

// Per-object copies of a material (a segment tinted by the game) share the draw call of the
// original, each with its own colour and texture offset, until they draw with something else.
TEST_F(RenderListTest, AnOwnMaterialSharesTheBatchUntilItDrawsWithAnotherTexture) {
    Make(PrimitiveType::Cube, road, {});
    MeshRenderer* a = Make(PrimitiveType::Cube, road, {});
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 1u);
    a->material()->SetColor(Color::Red());
    a->material()->SetMainTextureOffset({0.25f, 0.5f});
    list.BuildBatches();
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    ASSERT_EQ(list.list().batches.size(), 1u);
    const MeshBatch* shared = Find(cube.get(), road.get());
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->looks.size(), 2u);
    EXPECT_EQ(shared->looks[0].color, Color::White());
    EXPECT_EQ(shared->looks[1].color, Color::Red());
    EXPECT_EQ(shared->looks[1].uvTransform, Vec4(1, 1, 0.25f, 0.5f));
    a->material()->SetMainTexture("textures/belt.png");
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 2u);
    EXPECT_EQ(Find(cube.get(), road.get())->matrices.size(), 1u);
    EXPECT_EQ(Find(cube.get(), a->sharedMaterial.get())->matrices.size(), 1u);
}

// What a material draws with but does not version (its shader, blending, queue, outline) still
// moves it out of a shared batch; see-through copies stay apart, since their batches are sorted
// back to front as wholes.
TEST_F(RenderListTest, AMaterialThatTurnsSeeThroughDrawsApart) {
    Make(PrimitiveType::Cube, road, {});
    MeshRenderer* a = Make(PrimitiveType::Cube, road, {});
    Material* own = a->material();
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 1u);
    own->blend = BlendMode::Transparent;
    list.BuildBatches();
    EXPECT_EQ(list.list().batches.size(), 2u);
    own->blend = BlendMode::Opaque;
    own->shader = "Unlit";
    list.BuildBatches();
    EXPECT_EQ(list.list().batches.size(), 2u);
    own->shader = "Lit";
    list.BuildBatches();
    EXPECT_EQ(list.list().batches.size(), 1u);
}

TEST_F(RenderListTest, SeveralMaterialsDrawOnceWithMaterialZero) {
    MeshRenderer* band = Make(PrimitiveType::Cube, road, {});
    band->SetSharedMaterials({road, wall, std::make_shared<Material>("Scroll")});
    Make(PrimitiveType::Cube, road, {0, 0, 4});
    list.BuildBatches();
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    ASSERT_EQ(list.list().batches.size(), 1u);
    EXPECT_EQ(Find(cube.get(), road.get())->matrices.size(), 2u);
    EXPECT_EQ(list.list().instanceCount, 2);
    band->material(2)->SetMainTextureOffset({0, 0.5f});  // the belt is not what draws
    list.BuildBatches();
    EXPECT_EQ(list.list().batches.size(), 1u);
    band->material(0)->SetMainTexture("textures/band.png");
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 2u);
    EXPECT_EQ(Find(cube.get(), band->sharedMaterial.get())->renderers.front(), band);
    band->SetSharedMaterials({nullptr, wall});
    list.BuildBatches();
    EXPECT_EQ(list.list().instanceCount, 1) << "no material 0: nothing to draw";
}

TEST_F(RenderListTest, EmptiedBatchesAreDroppedAndMatricesTrackMoves) {
    MeshRenderer* a = Make(PrimitiveType::Cube, road, {});
    MeshRenderer* b = Make(PrimitiveType::Sphere, wall, {});
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 2u);
    a->SetEnabled(false);
    // The sphere moves without changing its mesh or material, so its matrix must be refreshed even
    // though its batch stays the same.
    b->transform()->SetPosition({1, 2, 3});
    list.BuildBatches();
    ASSERT_EQ(list.list().batches.size(), 1u);
    EXPECT_EQ(Vec3(list.list().batches[0].matrices[0][3]), Vec3(1, 2, 3));
    a->SetEnabled(true);
    list.BuildBatches();
    EXPECT_EQ(list.list().batches.size(), 2u);
    EXPECT_EQ(list.list().instanceCount, 2);
}

// A pooled effect parked and switched on again, over and over, as explosions are in play: the
// other batches keep their order, and once the storage has been made it is reused without an
// allocation.
TEST_F(RenderListTest, BatchesDroppedAndBackKeepTheOrderAndAllocateNothing) {
    Make(PrimitiveType::Cube, road, {});
    // The effect is made second of three, so dropping its batch leaves a gap in the middle that
    // must close without swapping the other two.
    MeshRenderer* effect = Make(PrimitiveType::Sphere, road, {});
    Make(PrimitiveType::Cube, wall, {});
    list.BuildBatches();
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const auto sphere = Mesh::Primitive(PrimitiveType::Sphere);
    // Lists the batch keys in drawing order. It allocates a vector, so it is not called inside the
    // counted stretch below.
    const auto order = [this] {
        std::vector<std::pair<const Mesh*, const Material*>> seen;
        for (const MeshBatch& b : list.list().batches) seen.emplace_back(b.mesh, b.material);
        return seen;
    };
    ASSERT_EQ(list.list().batches.size(), 3u);
    effect->gameObject()->SetActive(false);
    list.BuildBatches();
    using Pairs = std::vector<std::pair<const Mesh*, const Material*>>;
    EXPECT_EQ(order(), (Pairs{{cube.get(), road.get()}, {cube.get(), wall.get()}}));
    effect->gameObject()->SetActive(true);
    list.BuildBatches();
    // The batch that returns goes to the end, not back to its old place in the middle.
    EXPECT_EQ(
        order(),
        (Pairs{{cube.get(), road.get()}, {cube.get(), wall.get()}, {sphere.get(), road.get()}}));

    // Counting starts after one full round of dropping and returning, which has already made the
    // storage. The four rounds that follow hold eight builds and no test macros, so nothing else
    // blurs the count.
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < 4; ++i) {
        effect->gameObject()->SetActive(false);
        list.BuildBatches();
        effect->gameObject()->SetActive(true);
        list.BuildBatches();
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(list.list().instanceCount, 3);
}

TEST_F(RenderListTest, BuildGathersTheCameraAndEveryKindOfDraw) {
    GameObject* camObject = engine.ActiveScene().CreateGameObject("cam");
    camObject->transform()->SetPosition({0, 5, -10});
    auto* cam = camObject->AddComponent<Camera>();
    Make(PrimitiveType::Cube, road, {});

    GameObject* roll = engine.ActiveScene().CreateGameObject("roll");
    auto* skinned = roll->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = Mesh::Primitive(PrimitiveType::Cylinder);
    skinned->sharedMaterial = wall;
    // The cloth sits on the same object as the skinned renderer, which is how the draw entry below
    // gets paired with it.
    auto* cloth = roll->AddComponent<Cloth>();

    GameObject* plane = engine.ActiveScene().CreateGameObject("plane");
    auto* trail = plane->AddComponent<TrailRenderer>();
    trail->sharedMaterial = road;
    auto* label = engine.ActiveScene().CreateGameObject("label")->AddComponent<TextMesh>();
    label->text = "x3";
    auto* sparks = engine.ActiveScene().CreateGameObject("sparks")->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the four particles emitted below are what makes
    // it show up.
    sparks->playOnAwake = false;

    GameObject* canvasObject = engine.ActiveScene().CreateGameObject("canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* icon = engine.ActiveScene().CreateGameObject("icon", canvasObject->transform());
    icon->AddComponent<RectTransform>();
    icon->AddComponent<Image>();

    // A trail needs movement over time. Three frames at z = 0, 1 and 2 give it points to draw a
    // ribbon from.
    for (int i = 0; i < 3; ++i) {
        plane->transform()->SetPosition({0, 0, static_cast<float>(i)});
        engine.RunFrame();
    }
    // Emitted after the last frame, so no frame can age the particles before they are gathered.
    sparks->Emit(4);
    list.Build(engine.screenSize());
    // This is a reference to the list's own data, so the checks on d after the second Build see
    // the newer result.
    const DrawList& d = list.list();
    EXPECT_EQ(d.camera, cam);
    EXPECT_EQ(d.cameraPosition, Vec3(0, 5, -10));
    EXPECT_EQ(d.view, cam->worldToCameraMatrix());
    // Just the cube counts as an instance; the skinned mesh, trail, particles and label have lists
    // of their own.
    EXPECT_EQ(d.instanceCount, 1);
    ASSERT_EQ(d.skinned.size(), 1u);
    EXPECT_EQ(d.skinned[0].cloth, cloth);
    // Switching off the cloth must clear the pointer in the entry while the skinned mesh itself is
    // still drawn.
    cloth->SetEnabled(false);
    list.Build(engine.screenSize());
    EXPECT_EQ(list.list().skinned[0].cloth, nullptr);
    EXPECT_EQ(d.trails.size(), 1u);
    EXPECT_EQ(d.particles.size(), 1u);
    ASSERT_EQ(d.labels.size(), 1u);
    EXPECT_EQ(d.labels[0], label);
    // The canvas adds no entry of its own, so the icon's image is the single one.
    ASSERT_EQ(d.ui.size(), 1u);
    EXPECT_EQ(d.ui[0].graphic.Get(), icon->GetComponent<Image>());
}

// A camera at the origin looking along +z: what stands ahead is listed; what stands behind it,
// far beside it or past its far plane is not, once its batch has been drawn whole in its first
// frame. A caster just above the view stays listed while its shadow can still reach into it.
TEST_F(RenderListTest, RenderersAndLabelsOutOfViewAreLeftOut) {
    auto* cam = engine.ActiveScene().CreateGameObject("cam")->AddComponent<Camera>();
    cam->farClipPlane = 100;
    struct Case {
        Vec3 at;
        bool listed;
    };
    const Case cases[] = {{{0, 0, 10}, true},   {{0, 0, -10}, false},  {{200, 0, 10}, false},
                          {{0, 0, 150}, false}, {{0, -30, 10}, false}, {{0, 0, 99.8f}, true},
                          {{12, 0, 10}, false}};
    std::vector<MeshRenderer*> renderers;
    std::vector<TextMesh*> labels;
    for (const Case& c : cases) {
        renderers.push_back(Make(PrimitiveType::Cube, road, c.at));
        GameObject* go = engine.ActiveScene().CreateGameObject("label");
        go->transform()->SetPosition(c.at);
        labels.push_back(go->AddComponent<TextMesh>());
        labels.back()->text = "x2";
        labels.back()->minScreenHeight = 0;
    }
    const auto listed = [this](const MeshRenderer* r) {
        const auto& in = list.list().batches.at(0).renderers;
        return std::count(in.begin(), in.end(), r) == 1;
    };
    list.Build(engine.screenSize());
    EXPECT_EQ(list.list().instanceCount, static_cast<int>(std::size(cases))) << "a new batch";
    list.Build(engine.screenSize());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& labelsIn = list.list().labels;
        EXPECT_EQ(listed(renderers[i]), cases[i].listed) << "renderer of case " << i;
        EXPECT_EQ(std::count(labelsIn.begin(), labelsIn.end(), labels[i]) == 1, cases[i].listed)
            << "label of case " << i;
    }
    // A shadow caster just above the view's top edge (y 5.8 at this depth): its blob, below
    // it, can still fall in sight.
    MeshRenderer* caster = Make(PrimitiveType::Cube, road, {0, 10, 10});
    list.Build(engine.screenSize());
    EXPECT_TRUE(listed(caster));
    caster->castShadows = false;
    list.Build(engine.screenSize());
    EXPECT_FALSE(listed(caster));
}

TEST_F(RenderListTest, NoCameraLeavesTheWorldUnviewed) {
    // The scene is empty here, and Build has to finish without a camera and leave the pointer
    // null.
    list.Build(engine.screenSize());
    EXPECT_EQ(list.list().camera, nullptr);
}

}  // namespace
}  // namespace platform
