// The engine layer's registered types load from content: colliders and bodies through their
// setters, cameras, meshes by primitive name or OBJ file, materials and animator controllers as
// shared data assets, interface widgets with references to each other.
#include "platform/frame/register_types.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/fixtures/memory_content.h"

namespace platform {
namespace {

// Loads prefab and asset JSON held in memory and checks that each value reaches the component it
// names. The constructor registers the engine layer's types and stores three assets: a material,
// an animator controller and an OBJ mesh. A test then passes prefab text to Load and compares the
// returned object's components with that text. The registry, the source and the library come from
// MemoryContent and belong to one test at a time, so assets a test adds are not seen by the next.
class ContentPlatformTypesTest : public ::testing::Test, public MemoryContent {
protected:
    ContentPlatformTypesTest() {
        // Registration comes before anything is loaded, because the texts name their types as
        // strings that must be known by then.
        RegisterPlatformTypes(registry);
        source.Set("materials/red.json",
                   R"({"type": "Material", "shader": "Unlit", "blend": "Transparent",
                       "color": [1, 0, 0, 0.5], "mainTextureOffset": [0.25, 0]})");
        source.Set("data/door.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "Open", "type": "Trigger"}],
            "states": [{"name": "Closed"}, {"name": "Opening", "clip": "open"}],
            "transitions": [{"from": "Closed", "to": "Opening",
                             "conditions": [{"parameter": "Open", "mode": "If"}]}],
            "clips": [{"name": "open", "length": 0.5, "tracks": [{"property": "LocalEulerAngles",
                       "keys": [{"time": 0, "value": [0, 0, 0, 0]},
                                {"time": 0.5, "value": [0, 90, 0, 0]}]}]}]})");
        source.Set("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 2 0\nf 1 2 3\n");
    }

    // Stores the text under one fixed path and loads the prefab from there. A failed load is
    // reported with the library's first error but does not end the test, so callers assert that
    // the result is not null before they use it.
    GameObject* Load(const std::string& text) {
        source.Set("prefabs/p.json", text);
        Prefab prefab = library.LoadPrefab("prefabs/p.json");
        EXPECT_TRUE(prefab) << (library.Errors().empty() ? "" : library.Errors()[0]);
        return prefab.Get();
    }
};

TEST_F(ContentPlatformTypesTest, EveryFieldTypeIsRegistered) {
    // Comparing with an empty list, rather than asking for a count, makes a failure print the
    // problems themselves.
    EXPECT_EQ(registry.Problems(), std::vector<std::string>{});
}

TEST_F(ContentPlatformTypesTest, PhysicsComponentsAreSetThroughTheirSetters) {
    GameObject* o = Load(R"({"components": [
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true},
        {"type": "SphereCollider", "radius": 2.5},
        {"type": "Rigidbody", "mass": 3, "useGravity": false, "isKinematic": true}]})");
    ASSERT_NE(o, nullptr);
    // The values in the text are all plainly chosen, such as a size of 2, 3, 4, so swapped axes or
    // a skipped setter would show.
    auto* box = o->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vec3(0, 1, 0));
    EXPECT_EQ(box->size(), Vec3(2, 3, 4));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(o->GetComponent<SphereCollider>()->radius(), 2.5f);
    auto* body = o->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 3);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    GameObject* copy = Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->mass(), 3);
    // The copied collider has to find the body on its own object. If it kept the original's body,
    // the two pointers would differ here.
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->attachedRigidbody(),
              copy->GetComponent<Rigidbody>());
}

TEST_F(ContentPlatformTypesTest, MeshesMaterialsAndCameras) {
    GameObject* o = Load(R"({"components": [
        {"type": "MeshFilter", "sharedMesh": "cube"},
        {"type": "MeshRenderer", "sharedMaterial": {"asset": "materials/red.json"}},
        {"type": "MeshCollider", "sharedMesh": "meshes/tri.obj"},
        {"type": "Camera", "orthographic": true, "priority": 20, "backgroundColor": "#000000"}],
        "children": [{"name": "Twin", "components": [
        {"type": "MeshRenderer", "sharedMaterial": {"asset": "materials/red.json"}}]}]})");
    ASSERT_NE(o, nullptr);
    // Compared by pointer: the name "cube" must lead to the very mesh that Mesh::Primitive hands
    // out, not to an equal one, since draws are grouped by mesh pointer.
    EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh, Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = o->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->shader, "Unlit");
    EXPECT_EQ(renderer->sharedMaterial->blend, BlendMode::Transparent);
    EXPECT_EQ(renderer->sharedMaterial->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(renderer->sharedMaterial->mainTextureOffset(), Vec2(0.25f, 0));
    auto* twin = o->transform()->Find("Twin")->gameObject()->GetComponent<MeshRenderer>();
    // The child names the same asset path as its parent, and both must hold one Material object.
    // Two equal copies would fail here.
    EXPECT_EQ(twin->sharedMaterial, renderer->sharedMaterial) << "one shared material";
    // The triangle's corners have y values 0, 0 and 2, so a collider sized from the OBJ file is 2
    // high.
    EXPECT_NEAR(o->GetComponent<MeshCollider>()->size().y, 2, 1e-5);
    auto* camera = o->GetComponent<Camera>();
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->priority, 20);
    // The text gives six hex digits and no alpha, which must read as fully opaque.
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 0, 1));
}

TEST_F(ContentPlatformTypesTest, MaterialListFillsEveryIndexIncludingZero) {
    // A second shader name lets the checks tell which asset ended up at which index: red.json is
    // "Unlit", this one is "Scroll".
    source.Set("materials/belt.json", R"({"type": "Material", "shader": "Scroll"})");
    // The text sets both the single material (belt) and a list that begins with red. Index 0 must
    // come out as red, so the list wins over the single field.
    GameObject* o = Load(R"({"components": [
        {"type": "MeshFilter", "sharedMesh": "cube"},
        {"type": "MeshRenderer", "sharedMaterial": {"asset": "materials/belt.json"},
         "sharedMaterials": [{"asset": "materials/red.json"}, {"asset": "materials/red.json"},
                             {"asset": "materials/belt.json"}]}]})");
    ASSERT_NE(o, nullptr);
    auto* renderer = o->GetComponent<MeshRenderer>();
    // The list names red twice, and duplicates keep their own index: red, red, belt makes three,
    // not two.
    ASSERT_EQ(renderer->materialCount(), 3);
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    EXPECT_EQ(renderer->sharedMaterial->shader, "Unlit") << "the list sets index 0 too";
    EXPECT_EQ(renderer->sharedMaterialAt(1), renderer->sharedMaterial) << "one shared asset";
    EXPECT_EQ(renderer->sharedMaterialAt(2)->shader, "Scroll");
    auto* copy = Instantiate(*o)->GetComponent<MeshRenderer>();
    // Instantiate must carry over the whole list in order and point at the same assets, not just
    // material 0.
    EXPECT_EQ(copy->sharedMaterials(), renderer->sharedMaterials());
}

TEST_F(ContentPlatformTypesTest, AnimatorControllersAreSharedAssets) {
    GameObject* o = Load(R"({"components": [
        {"type": "Animator", "controller": {"asset": "data/door.json"}, "speed": 2}]})");
    ASSERT_NE(o, nullptr);
    auto* animator = o->GetComponent<Animator>();
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2);
    EXPECT_EQ(animator->controller->states.size(), 2u);
    // Names stay as text in the loaded controller, so the condition still says "Open", the
    // parameter declared at the top of door.json.
    EXPECT_EQ(animator->controller->transitions[0].conditions[0].parameter, "Open");
    EXPECT_EQ(animator->controller->clips[0].tracks[0].property,
              AnimatedProperty::LocalEulerAngles);
    // The second key is [0, 90, 0, 0] at time 0.5, so its y is 90.
    EXPECT_FLOAT_EQ(animator->controller->clips[0].tracks[0].keys[1].value.y, 90);
    // Validate answers with a text, and an empty one means that it found nothing to complain
    // about.
    EXPECT_EQ(animator->controller->Validate(), "");
}

TEST_F(ContentPlatformTypesTest, InterfaceWidgetsReferenceEachOther) {
    // The button refers to "label" before the object with that id appears in the text, so the
    // reference can only be settled once the child has been read too.
    GameObject* o = Load(R"({"id": "button", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "sizeDelta": [200, 80]},
        {"type": "Image", "color": [0, 0, 1], "imageType": "Filled", "fillAmount": 0.25},
        {"type": "Button", "interactable": false, "targetGraphic": {"ref": "label"}}],
        "children": [{"id": "label", "components": [
        {"type": "Text", "text": "Play", "alignment": "MiddleCenter", "fontSize": 40}]}]})");
    ASSERT_NE(o, nullptr);
    auto* button = o->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // In the text "type" already names the component, which is why the image's own type is written
    // as "imageType".
    EXPECT_EQ(o->GetComponent<Image>()->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(o->GetComponent<Image>()->fillAmount, 0.25f);
    EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta, Vec2(200, 80));
    // The child has an id but no name, so it is found under the name "GameObject"; an id serves
    // references and does not become the name.
    auto* label = o->transform()->Find("GameObject")->gameObject()->GetComponent<Text>();
    // The reference names an object by id, while the field holds a graphic: it must resolve to the
    // Text component on that object.
    EXPECT_EQ(button->targetGraphic.Get(), label);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
}

}  // namespace
}  // namespace platform
