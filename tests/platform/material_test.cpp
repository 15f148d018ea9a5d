// Materials: interned property ids, colour / float / texture-offset properties, copies, and the
// renderer's material instance that leaves the shared material alone.
#include "platform/material.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Follows material values from the property id up to the renderer that uses them. A name resolves
// to one id, a material keeps its values under such ids and raises a version when they change, and
// a renderer either shares its material with others or, from the first material() call, holds a
// private copy. The renderer tests start from one shared material and check which side of that
// split a write lands on.
TEST(ShaderProperty, SameNameSameIdAndNamesRoundTrip) {
    const ShaderPropertyId a = Shader::PropertyToID("_CutoffHeight");
    EXPECT_EQ(a, Shader::PropertyToID("_CutoffHeight"));
    EXPECT_EQ(a, shader_ids::CutoffHeight());
    EXPECT_NE(a, Shader::PropertyToID("_NoiseStr"));
    EXPECT_EQ(Shader::PropertyName(a), "_CutoffHeight");
    // An id that no name was given yields an empty name rather than an error.
    EXPECT_EQ(Shader::PropertyName(999999), "");
}

TEST(Material, PropertiesStoreByIdAndDefaultWhenUnset) {
    Material m("Flag");
    EXPECT_EQ(m.GetFloat(shader_ids::CutoffHeight()), 0.0f);
    EXPECT_EQ(m.color(), Color::White());
    // Reading a default does not store it, so HasProperty can still tell an unset float from one
    // set to 0.
    EXPECT_FALSE(m.HasProperty("_CutoffHeight"));
    m.SetFloat(shader_ids::CutoffHeight(), -3.9f);
    m.SetFloat("_NoiseStr", -1);
    m.SetColor(Color{1, 0, 0, 0.5f});
    m.SetMainTextureOffset({0.25f, 0});
    // Written by id and read by name here, and the other way round below: both overloads reach the
    // same entry.
    EXPECT_FLOAT_EQ(m.GetFloat("_CutoffHeight"), -3.9f);
    EXPECT_FLOAT_EQ(m.GetFloat(shader_ids::NoiseStr()), -1);
    // SetColor without a property writes _BaseColor.
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m.mainTextureOffset(), Vec2(0.25f, 0));
    EXPECT_TRUE(m.HasProperty("_CutoffHeight"));
    m.SetFloat(shader_ids::CutoffHeight(), 3.9f);  // overwrite keeps one entry
    // The two entries are _CutoffHeight and _NoiseStr; the colour and the texture offset are not
    // counted among the floats.
    EXPECT_EQ(m.floats().size(), 2u);
}

TEST(Material, EveryChangeRaisesTheVersion) {
    Material m;
    // Only growth is checked, so code that compares versions should not rely on a step of one.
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
    b.SetFloat(shader_ids::RollValue(), 1);
    EXPECT_FLOAT_EQ(a.GetFloat(shader_ids::RollValue()), 0.25f);
    EXPECT_FLOAT_EQ(b.GetFloat(shader_ids::RollValue()), 1);
}

class MaterialInstanceTest : public ::testing::Test {
protected:
    // Gives each renderer the fixture's own material pointer, so renderers made here share one
    // Material until material() is called on them.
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
    EXPECT_NE(own, shared.get());
    EXPECT_FLOAT_EQ(own->GetFloat(shader_ids::RollValue()), 0.1f);  // starts as a copy
    own->SetFloat(shader_ids::RollValue(), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(shader_ids::RollValue()), 0.1f);
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_EQ(a->material(), own);  // later calls return the same instance
    // The instance replaces the pointer in the renderer's own sharedMaterial field, so the
    // original stays reachable only through the fixture and the other renderers.
    EXPECT_EQ(a->sharedMaterial.get(), own);
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_FALSE(b->hasMaterialInstance());
}

TEST_F(MaterialInstanceTest, ChangingTheSharedMaterialReachesEveryUser) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    // Writing through sharedMaterial makes no instance; both renderers point at the same object,
    // so b sees a's change.
    a->sharedMaterial->SetColor(shader_ids::BaseColor(), Color::Red());
    EXPECT_EQ(b->sharedMaterial->color(), Color::Red());
}

TEST_F(MaterialInstanceTest, AssigningANewSharedMaterialDropsTheOldInstance) {
    MeshRenderer* a = MakeRenderer("a");
    Material* first = a->material();
    auto other = std::make_shared<Material>("Lit");
    a->SetSharedMaterial(other);
    EXPECT_FALSE(a->hasMaterialInstance());
    // With the old instance dropped, this call copies the newly assigned material, which is why
    // the shader is Lit and not Carpet.
    Material* second = a->material();
    EXPECT_NE(second, first);
    EXPECT_NE(second, other.get());
    EXPECT_EQ(second->shader, "Lit");
}

TEST_F(MaterialInstanceTest, ACopiedRendererMakesItsOwnInstance) {
    MeshRenderer* a = MakeRenderer("a");
    a->material()->SetFloat(shader_ids::RollValue(), 0.5f);
    GameObject* copy = engine.Instantiate(*a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // At this point a already holds an instance, but the copied renderer does not count it as its
    // own. Its first material() call therefore makes a separate one, and the 0.9 written there
    // leaves a at 0.5.
    EXPECT_FALSE(c->hasMaterialInstance());
    c->material()->SetFloat(shader_ids::RollValue(), 0.9f);
    EXPECT_FLOAT_EQ(a->material()->GetFloat(shader_ids::RollValue()), 0.5f);
    EXPECT_FLOAT_EQ(c->material()->GetFloat(shader_ids::RollValue()), 0.9f);
}

TEST_F(MaterialInstanceTest, NoMaterialGivesNoInstance) {
    MeshRenderer* a = MakeRenderer("a");
    a->sharedMaterial = nullptr;
    // There is nothing to copy, so callers must be ready for null from material().
    EXPECT_EQ(a->material(), nullptr);
}

}  // namespace
}  // namespace platform
