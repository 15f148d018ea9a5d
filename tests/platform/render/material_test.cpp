// Materials: interned property ids, colour / float / texture-offset properties, copies, and the
// renderer's material instances (one per material index) that leave the shared materials alone.
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Checks Material on its own and then through MeshRenderer. Property names map to ids that index a
// material's values, and setters raise a version number while the id marks which material it is. A
// renderer holds a list of shared materials; the first material(i) call copies the entry, puts the
// copy in that slot and marks it as an instance, and later calls return it. The fixtures hand the
// same shared pointers to several renderers, so a test can change one renderer's instance and then
// look for leaks through the others.
TEST(ShaderProperty, SameNameSameIdAndNamesRoundTrip) {
    const ShaderPropertyId a = Shader::PropertyToID("_CutoffHeight");
    EXPECT_EQ(a, Shader::PropertyToID("_CutoffHeight"));
    EXPECT_EQ(a, shader_ids::CutoffHeight());
    EXPECT_NE(a, Shader::PropertyToID("_NoiseStr"));
    EXPECT_EQ(Shader::PropertyName(a), "_CutoffHeight");
    // An id that no name was registered under gives an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(999999), "");
}

TEST(Material, PropertiesStoreByIdAndDefaultWhenUnset) {
    Material m("Flag");
    EXPECT_EQ(m.GetFloat(shader_ids::CutoffHeight()), 0.0f);
    EXPECT_EQ(m.color(), Color::White());
    // The reads above returned defaults, 0 and white, without creating an entry, so a property
    // still counts as unset after being read.
    EXPECT_FALSE(m.HasProperty("_CutoffHeight"));
    m.SetFloat(shader_ids::CutoffHeight(), -3.9f);
    // The overloads taking a name and those taking an id reach the same entry; this value is
    // written by name and read back by id below.
    m.SetFloat("_NoiseStr", -1);
    m.SetColor(Color{1, 0, 0, 0.5f});
    m.SetMainTextureOffset({0.25f, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_CutoffHeight"), -3.9f);
    EXPECT_FLOAT_EQ(m.GetFloat(shader_ids::NoiseStr()), -1);
    // SetColor and color() without an id work on _BaseColor, so the colour set above is found
    // under that name.
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.25f, 0));
    EXPECT_TRUE(m.HasProperty("_CutoffHeight"));
    m.SetFloat(shader_ids::CutoffHeight(), 3.9f);  // overwrite keeps one entry
    // Three SetFloat calls leave two entries, _CutoffHeight and _NoiseStr. The colour and the
    // texture offset are not kept among the floats.
    EXPECT_EQ(m.floats().size(), 2u);
}

TEST(Material, EveryChangeRaisesTheVersion) {
    Material m;
    // The version is read again before each setter, so every step has to raise it by itself. The
    // size of the step is not fixed, only that it grows.
    auto v = m.version();
    m.SetFloat(shader_ids::RollValue(), 0.5f);
    EXPECT_GT(m.version(), v);
    v = m.version();
    m.SetMainTexture("textures/road.png");
    EXPECT_GT(m.version(), v);
    v = m.version();
    m.SetMainTextureOffset({0, 1});
    EXPECT_GT(m.version(), v);
}

TEST(Material, CopyIsIndependentWithANewId) {
    Material a;
    a.SetFloat(shader_ids::RollValue(), 0.25f);
    Material b(a);
    EXPECT_NE(a.id(), b.id());
    // Writing 1 to the copy must leave 0.25 in the source, which would fail if the two shared
    // their property storage.
    b.SetFloat(shader_ids::RollValue(), 1);
    EXPECT_FLOAT_EQ(a.GetFloat(shader_ids::RollValue()), 0.25f);
    EXPECT_FLOAT_EQ(b.GetFloat(shader_ids::RollValue()), 1);
}

// Every authored value comes along with a copy, which is a new material; assigning over one
// keeps its id and counts as a change.
TEST(Material, CopyCarriesEveryValueAndAssignmentKeepsTheId) {
    // Each field gets a distinctive value, so one forgotten by a copy shows up below as a
    // mismatch. A field added to Material needs a line here and a check on the copy.
    Material a("Flag");
    a.name = "cloth";
    a.blend = BlendMode::Additive;
    a.renderQueue = 3;
    a.outline = false;
    a.SetMainTexture("textures/road.png");
    a.SetMainTextureScale({2, 3});
    a.SetMainTextureOffset({0.5f, 0.25f});
    a.SetColor(Color(0.1f, 0.2f, 0.3f, 1));
    a.SetFloat(shader_ids::NoiseStr(), -1);
    const Material b(a);
    EXPECT_NE(b.id(), a.id());
    // The copy starts its own count at 1 and does not inherit the version that the setters above
    // raised on the source.
    EXPECT_EQ(b.version(), 1u);
    EXPECT_EQ(b.name, "cloth");
    EXPECT_EQ(b.shader, "Flag");
    EXPECT_EQ(b.blend, BlendMode::Additive);
    EXPECT_EQ(b.renderQueue, 3);
    EXPECT_FALSE(b.outline);
    EXPECT_EQ(b.mainTexture(), "textures/road.png");
    EXPECT_EQ(b.mainTextureScale(), Vec2(2, 3));
    EXPECT_EQ(b.mainTextureOffset(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(b.color(), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(b.GetFloat(shader_ids::NoiseStr()), -1);

    Material c;
    const std::uint32_t id = c.id();
    // Id and version are saved before the assignment because c is overwritten in place. Something
    // that remembers c by id and version can then notice the new values, as the id still matches
    // and the version has grown.
    const std::uint32_t version = c.version();
    c = a;
    EXPECT_EQ(c.id(), id);
    EXPECT_GT(c.version(), version);
    EXPECT_EQ(c.shader, "Flag");
}

// Renderers made here all point at the one shared material. The engine is declared first and so
// destroyed last; the renderers' own references keep the material alive after the fixture lets go
// of its pointer.
class MaterialInstanceTest : public ::testing::Test {
protected:
    MeshRenderer* MakeRenderer(const char* name) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterial = shared;
        return r;
    }
    Engine engine;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Carpet");
};

TEST_F(MaterialInstanceTest, ChangingTheInstanceLeavesTheSharedMaterialAlone) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    shared->SetFloat(shader_ids::RollValue(), 0.1f);
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    // The first material() call made a separate object. From here 1.0 goes into the copy while the
    // shared material keeps 0.1.
    EXPECT_NE(own, shared.get());
    EXPECT_FLOAT_EQ(own->GetFloat(shader_ids::RollValue()), 0.1f);  // starts as a copy
    own->SetFloat(shader_ids::RollValue(), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(shader_ids::RollValue()), 0.1f);
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_EQ(a->material(), own);  // later calls return the same instance
    // The instance takes the place of the shared material in the renderer's own slot, so reading
    // sharedMaterial after material() no longer gives the material that others use.
    EXPECT_EQ(a->sharedMaterial.get(), own);
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_FALSE(b->hasMaterialInstance());
}

TEST_F(MaterialInstanceTest, ChangingTheSharedMaterialReachesEveryUser) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    // Going through sharedMaterial makes no copy, unlike material(), so the edit lands on the
    // object that b points at too.
    a->sharedMaterial->SetColor(shader_ids::BaseColor(), Color::Red());
    EXPECT_EQ(b->sharedMaterial->color(), Color::Red());
}

TEST_F(MaterialInstanceTest, AssigningANewSharedMaterialDropsTheOldInstance) {
    MeshRenderer* a = MakeRenderer("a");
    Material* first = a->material();
    auto other = std::make_shared<Material>("Lit");
    a->SetSharedMaterial(other);
    // A new shared material clears the instance mark; without that, the next material() call would
    // hand out other itself and edits would reach all its users.
    EXPECT_FALSE(a->hasMaterialInstance());
    Material* second = a->material();
    EXPECT_NE(second, first);
    EXPECT_NE(second, other.get());
    // The shader shows that the new instance was copied from other and not from the earlier
    // \"Carpet\" one.
    EXPECT_EQ(second->shader, "Lit");
}

TEST_F(MaterialInstanceTest, ACopiedRendererMakesItsOwnInstance) {
    MeshRenderer* a = MakeRenderer("a");
    a->material()->SetFloat(shader_ids::RollValue(), 0.5f);
    GameObject* copy = engine.Instantiate(*a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // The source already has an instance, but the mark does not travel with the copy. So c makes
    // its own on first access, and writing 0.9 there leaves 0.5 in a.
    EXPECT_FALSE(c->hasMaterialInstance());
    c->material()->SetFloat(shader_ids::RollValue(), 0.9f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat(shader_ids::RollValue()), 0.5f);
    EXPECT_FLOAT_EQ(c->material()->GetFloat(shader_ids::RollValue()), 0.9f);
}

TEST_F(MaterialInstanceTest, NoMaterialGivesNoInstance) {
    MeshRenderer* a = MakeRenderer("a");
    a->sharedMaterial = nullptr;
    // With nothing to copy, material() returns null and does not create a default material, so
    // callers have to check the result.
    EXPECT_EQ(a->material(), nullptr);
}

class MaterialListTest : public MaterialInstanceTest {
protected:
    // Replaces the single material from MakeRenderer with three: index 0 is shared, 1 is side and
    // 2 is belt. Each band points at the same three objects.
    MeshRenderer* MakeBand(const char* name) {
        MeshRenderer* r = MakeRenderer(name);
        r->SetSharedMaterials({shared, side, belt});
        return r;
    }
    std::shared_ptr<Material> side = std::make_shared<Material>("Lit");
    std::shared_ptr<Material> belt = std::make_shared<Material>("Scroll");
};

TEST_F(MaterialListTest, ChangingInstanceILeavesTheSharedMaterialAlone) {
    MeshRenderer* a = MakeBand("a");
    MeshRenderer* b = MakeBand("b");
    belt->SetMainTextureOffset({0, 0.25f});
    // Copies only the belt's slot, so scrolling this renderer's texture to 0.75 leaves the belt
    // material, and b with it, at 0.25.
    Material* own = a->material(2);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, belt.get());
    EXPECT_EQ(own->mainTextureOffset(), Vec2(0, 0.25f));  // starts as a copy
    own->SetMainTextureOffset({0, 0.75f});
    EXPECT_EQ(belt->mainTextureOffset(), Vec2(0, 0.25f));
    EXPECT_EQ(b->sharedMaterialAt(2), belt);
    EXPECT_EQ(a->material(2), own);  // later calls return the same instance
    EXPECT_EQ(a->sharedMaterialAt(2).get(), own);
    EXPECT_TRUE(a->hasMaterialInstance(2));
    EXPECT_FALSE(b->hasMaterialInstance(2));
    // Only index 2 was copied.
    EXPECT_FALSE(a->hasMaterialInstance(0));
    EXPECT_FALSE(a->hasMaterialInstance(1));
    EXPECT_EQ(a->sharedMaterial, shared);
    EXPECT_EQ(a->sharedMaterialAt(1), side);
}

TEST_F(MaterialListTest, IndexZeroIsTheSharedMaterial) {
    MeshRenderer* a = MakeBand("a");
    EXPECT_EQ(a->sharedMaterial, shared);
    EXPECT_EQ(a->materialCount(), 3);
    auto other = std::make_shared<Material>("Unlit");
    // sharedMaterial and index 0 are the same slot. The single setter replaces only that slot,
    // whereas SetSharedMaterials replaces the whole list and its length.
    a->SetSharedMaterial(other);
    EXPECT_EQ(a->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{other, side, belt}));
    Material* own = a->material();
    // material() and material(0) must return the same instance; two separate copies would let
    // edits through one go missing in the other.
    EXPECT_EQ(a->material(0), own);
    EXPECT_EQ(a->sharedMaterials()[0].get(), own);
    EXPECT_TRUE(a->hasMaterialInstance(0));
    EXPECT_EQ(a->sharedMaterialAt(1), side) << "the other indices stay";
    a->SetSharedMaterials({belt});
    EXPECT_EQ(a->sharedMaterial, belt);
    EXPECT_EQ(a->materialCount(), 1);
    // An empty list is allowed: the count drops to 0 and sharedMaterial reads as null, so index 0
    // cannot be taken for granted.
    a->SetSharedMaterials({});
    EXPECT_EQ(a->sharedMaterial, nullptr);
    EXPECT_EQ(a->materialCount(), 0);
    EXPECT_TRUE(a->sharedMaterials().empty());
}

TEST_F(MaterialListTest, MaterialsCopiesEachOnFirstAccess) {
    MeshRenderer* a = MakeBand("a");
    // The null in the middle keeps its position, so the result still has three entries and belt
    // stays at index 2.
    a->SetSharedMaterials({shared, nullptr, belt});
    const std::vector<Material*> first = a->materials();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], nullptr) << "an empty slot stays empty";
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(a->hasMaterialInstance(i));
        EXPECT_EQ(first[static_cast<std::size_t>(i)], a->sharedMaterialAt(i).get());
    }
    EXPECT_NE(first[0], shared.get());
    EXPECT_NE(first[2], belt.get());
    // Comparing the vectors compares pointers, so this holds only if the second call returns the
    // very same instances.
    EXPECT_EQ(a->materials(), first) << "no second copy";
    EXPECT_EQ(a->material(), first[0]);
}

TEST_F(MaterialListTest, IndicesOutsideTheListGiveNothing) {
    MeshRenderer* a = MakeBand("a");
    // Covers one below the range, the first index past the end, and one far beyond it.
    for (int i : {-1, 3, 40}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a->material(i), nullptr);
        EXPECT_EQ(a->sharedMaterialAt(i), nullptr);
        EXPECT_FALSE(a->hasMaterialInstance(i));
    }
    // Asking for index 40 must not have grown the list.
    EXPECT_EQ(a->materialCount(), 3);
}

TEST_F(MaterialListTest, ReassigningTheListDropsTheOldInstances) {
    MeshRenderer* a = MakeBand("a");
    Material* first = a->material(2);
    // The same three materials are passed again, yet the instance still goes: slot 2 held the
    // copy, and this puts belt itself back.
    a->SetSharedMaterials({shared, side, belt});
    EXPECT_FALSE(a->hasMaterialInstance(2));
    Material* second = a->material(2);
    EXPECT_NE(second, first);
    EXPECT_NE(second, belt.get());
    // The fresh instance comes from belt, as its shader shows.
    EXPECT_EQ(second->shader, "Scroll");
}

TEST_F(MaterialListTest, ACopiedRendererKeepsTheListAndMakesItsOwnInstances) {
    MeshRenderer* a = MakeBand("a");
    a->material(2)->SetMainTextureOffset({0, 0.5f});
    GameObject* copy = engine.Instantiate(*a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    ASSERT_EQ(c->materialCount(), 3);
    // Slots without an instance still point at the very same shared material after the renderer is
    // copied; Instantiate does not duplicate them.
    EXPECT_EQ(c->sharedMaterialAt(1), side);
    EXPECT_FALSE(c->hasMaterialInstance(2));
    c->material(2)->SetMainTextureOffset({0, 0.9f});
    // The two offsets, 0.5 in the source and 0.9 in the copy, can both hold only if the renderers
    // have separate instances at index 2.
    EXPECT_EQ(a->material(2)->mainTextureOffset(), Vec2(0, 0.5f));
    EXPECT_EQ(c->material(2)->mainTextureOffset(), Vec2(0, 0.9f));
}

}  // namespace
}  // namespace platform
