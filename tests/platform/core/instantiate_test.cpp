// Instantiate copies a whole tree; references that pointed inside the original point inside the
// copy, references to outside objects stay.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

class Link : public Component {
public:
    Ref<GameObject> target;
    Ref<Link> peer;
    std::vector<Ref<Transform>> points;
    int value = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

TEST(Instantiate, CopiesTreeAndRemapsInternalReferences) {
    Engine engine;
    Scene& templates = engine.TemplateScene();
    GameObject* outside = engine.ActiveScene().CreateGameObject("outside");
    GameObject* root = templates.CreateGameObject("door");
    GameObject* child = templates.CreateGameObject("panel", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* rootLink = root->AddComponent<Link>();
    auto* childLink = child->AddComponent<Link>();
    rootLink->target = child;
    rootLink->peer = childLink;
    rootLink->points = {child->transform(), outside->transform()};
    rootLink->value = 7;
    childLink->target = outside;
    EXPECT_EQ(rootLink->awakeCount, 0) << "templates never wake";

    GameObject* a = Instantiate(*root);
    GameObject* b = Instantiate(*root);
    for (GameObject* copy : {a, b}) {
        auto* link = copy->GetComponent<Link>();
        GameObject* copiedChild = copy->transform()->Find("panel")->gameObject();
        EXPECT_EQ(link->target.Get(), copiedChild);
        EXPECT_EQ(link->peer.Get(), copiedChild->GetComponent<Link>());
        EXPECT_EQ(link->points[0].Get(), copiedChild->transform());
        EXPECT_EQ(link->points[1].Get(), outside->transform());
        EXPECT_EQ(copiedChild->GetComponent<Link>()->target.Get(), outside);
        EXPECT_EQ(link->value, 7);
        EXPECT_EQ(link->awakeCount, 1);
        EXPECT_EQ(copiedChild->transform()->localPosition(), Vec3(1, 2, 3));
        EXPECT_EQ(copy->scene(), &engine.ActiveScene());
    }
    EXPECT_NE(a->GetComponent<Link>()->target.Get(), b->GetComponent<Link>()->target.Get());
    EXPECT_EQ(a->name(), "door(Clone)");
}

TEST(Instantiate, CopyUnderParentKeepsLocalPoseAndWakesAfterTheWholeTreeExists) {
    Engine engine;
    class Probe : public Component {
    public:
        Ref<Link> sibling;
        bool siblingExistedAtAwake = false;
        void Awake() override { siblingExistedAtAwake = GetComponent<Link>() != nullptr; }
    };
    GameObject* original = engine.TemplateScene().CreateGameObject("o");
    original->AddComponent<Probe>();
    original->AddComponent<Link>();
    original->transform()->SetLocalPosition({0, 0, 5});
    GameObject* parent = engine.ActiveScene().CreateGameObject("p");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*original, parent->transform());
    EXPECT_EQ(copy->transform()->position(), Vec3(10, 0, 5));
    EXPECT_TRUE(copy->GetComponent<Probe>()->siblingExistedAtAwake);
}

}  // namespace
}  // namespace platform
