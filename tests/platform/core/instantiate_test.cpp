// Instantiate copies a whole tree; references that pointed inside the original point inside the
// copy, references to outside objects stay, and every copy is new. A parked copy of the pool is
// handed out again by the next InstantiatePooled of its template, reset to the pose and the
// template's scale.
#include <gtest/gtest.h>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Holds the reference shapes that a copy has to remap: a Ref to an object, a Ref to a component
// and a vector of Refs. The plain value shows that ordinary data is copied as it is, and
// awakeCount shows whether and how often Awake ran.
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
    // One element points inside the tree and one outside it, so remapping has to decide for each
    // element and not for the vector as a whole.
    rootLink->points = {child->transform(), outside->transform()};
    rootLink->value = 7;
    childLink->target = outside;
    EXPECT_EQ(rootLink->awakeCount, 0) << "templates never wake";

    // Two copies of one template, so that the check after the loop can tell each copy's own child
    // from its twin's.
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
        // No frame has run since the copy was made, so this one Awake happened inside Instantiate.
        // The template's own count was still 0.
        EXPECT_EQ(link->awakeCount, 1);
        EXPECT_EQ(copiedChild->transform()->localPosition(), Vec3(1, 2, 3));
        // The template lives in the template scene, but its copy belongs to the active one.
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
        // Probe is added before Link below, so this is true only if Awake waits until the later
        // components of the copy exist too.
        void Awake() override { siblingExistedAtAwake = GetComponent<Link>() != nullptr; }
    };
    GameObject* original = engine.TemplateScene().CreateGameObject("o");
    original->AddComponent<Probe>();
    original->AddComponent<Link>();
    original->transform()->SetLocalPosition({0, 0, 5});
    GameObject* parent = engine.ActiveScene().CreateGameObject("p");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*original, parent->transform());
    // The parent's (10, 0, 0) plus the kept local (0, 0, 5) gives (10, 0, 5). Keeping the world
    // pose instead would give (0, 0, 5).
    EXPECT_EQ(copy->transform()->position(), Vec3(10, 0, 5));
    EXPECT_TRUE(copy->GetComponent<Probe>()->siblingExistedAtAwake);
}

// Counts the lifecycle calls a reused copy hears.
class Lifecycle : public Component {
public:
    int awakes = 0, enables = 0, disables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
};

// Gives each test its own engine and a template with a Lifecycle, a scale of 2 and one child. The
// template sits in the template scene, so the active scene starts without it.
class ParkTest : public ::testing::Test {
protected:
    ParkTest() {
        effect = engine.TemplateScene().CreateGameObject("blast");
        effect->AddComponent<Lifecycle>();
        effect->transform()->SetLocalScale(Vec3(2));
        engine.TemplateScene().CreateGameObject("spark", effect->transform());
    }
    GameObject* Spawn(const Vec3& at) { return InstantiatePooled(*effect, at, Quat(1, 0, 0, 0)); }
    Engine engine;
    GameObject* effect;
};

TEST_F(ParkTest, AParkedCopyComesBackAtTheNewPoseWithoutWakingTwiceOrAllocating) {
    GameObject* first = Spawn({1, 0, 0});
    first->transform()->SetLocalScale(Vec3(0.1f));  // an effect shrinks itself while it plays
    engine.RunFrame();
    engine.Park(first);
    // Parking is checked after a frame: the copy must then be inactive but still alive, unlike a
    // destroyed object.
    engine.RunFrame();
    EXPECT_TRUE(first->IsAlive());
    EXPECT_FALSE(first->activeSelf());
    ASSERT_EQ(Spawn({2, 0, 0}), first);
    engine.Park(first);
    engine.RunFrame();

    // The second reuse: the engine's lists have their room from the first.
    const std::uint64_t before = AllocationCount();
    // Only this call lies between the two readings of the counter, so an allocation while reusing
    // the copy would show up in the next check.
    GameObject* again = Spawn({5, 0, 0});
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->position(), Vec3(5, 0, 0));
    // The copy was shrunk to 0.1 in its first use, so a 2 here shows that reuse put the template's
    // scale back.
    EXPECT_EQ(again->transform()->localScale(), Vec3(2));
    const auto* life = again->GetComponent<Lifecycle>();
    // The same object was spawned three times and parked twice, hence three enables and two
    // disables, while Awake and Start belong to its first use alone.
    EXPECT_EQ(life->awakes, 1);
    EXPECT_EQ(life->enables, 3);
    EXPECT_EQ(life->disables, 2);
    EXPECT_EQ(life->starts, 1);
    // The only copy is in use at this point, so the pool has nothing idle and must make another.
    EXPECT_NE(Spawn({0, 0, 0}), first) << "a copy in use is never handed out twice";
}

TEST_F(ParkTest, AParkWithADelayWaitsAndALeftoverParkDoesNotEndTheNextUse) {
    GameObject* copy = Spawn({0, 0, 0});
    engine.Park(copy, 0.5);
    engine.Park(copy, 0.5);  // asked twice, as an effect switched on twice would
    // At 0.3 s the 0.5 s delay is still running; the next 0.3 s brings the total to 0.6 s and the
    // copy is parked.
    engine.RunSeconds(0.3);
    EXPECT_TRUE(copy->activeSelf());
    engine.RunSeconds(0.3);
    ASSERT_FALSE(copy->activeSelf());

    ASSERT_EQ(Spawn({0, 0, 0}), copy);
    // The new delay starts with this use: the copy is still active at 0.5 s and parked by 1.1 s.
    // If the doubled request from the first use were still pending, it would switch the copy off
    // too early.
    engine.Park(copy, 1.0);
    engine.RunSeconds(0.5);
    EXPECT_TRUE(copy->activeSelf()) << "only this use's park ends it";
    engine.RunSeconds(0.6);
    EXPECT_FALSE(copy->activeSelf());
}

// What Park does to objects that are not reusable copies: they are destroyed as by Destroy.
TEST_F(ParkTest, ObjectsThatAreNotReusableCopiesAreDestroyed) {
    GameObject* parent = engine.ActiveScene().CreateGameObject("parent");
    // All four objects are created while the table is built, before the first of them is parked.
    const struct {
        const char* what;
        GameObject* object;
    } cases[] = {
        {"a scene object", engine.ActiveScene().CreateGameObject("plain")},
        {"a copy made under a parent",
         Instantiate(*effect, {0, 0, 0}, Quat(1, 0, 0, 0), parent->transform())},
        {"a copy made without a pose", Instantiate(*effect)},
        {"a copy made at a pose without the pool",
         Instantiate(*effect, {0, 0, 0}, Quat(1, 0, 0, 0))},
    };
    for (const auto& c : cases) {
        // The Ref is taken before Park because the raw pointer may dangle once the object is
        // destroyed, while the Ref then tests false.
        Ref<GameObject> ref = c.object;
        engine.Park(c.object);
        engine.RunFrame();
        EXPECT_FALSE(ref) << c.what;
    }
}

// Reuse is the pool's alone: with an idle copy of the template parked, Instantiate at a pose
// still makes a new copy, whose Awake and Start run.
TEST_F(ParkTest, InstantiateAtAPoseMakesANewCopyEvenWithAParkedOne) {
    GameObject* parked = Spawn({0, 0, 0});
    engine.Park(parked);
    engine.RunFrame();
    ASSERT_FALSE(parked->activeSelf());
    GameObject* copy = Instantiate(*effect, {3, 0, 0}, Quat(1, 0, 0, 0));
    // Start needs this frame to have run before it is counted below.
    engine.RunFrame();
    EXPECT_NE(copy, parked);
    EXPECT_FALSE(parked->activeSelf()) << "the parked copy stays idle";
    const auto* life = copy->GetComponent<Lifecycle>();
    EXPECT_EQ(life->awakes, 1);
    EXPECT_EQ(life->starts, 1);
    EXPECT_EQ(copy->transform()->position(), Vec3(3, 0, 0));
    EXPECT_EQ(Spawn({0, 0, 0}), parked) << "the pool still hands out its own";
}

TEST_F(ParkTest, PreparedCopiesAreWokenParkedAndHandedOutWithoutAllocating) {
    // Three idle copies already cover the later request for two, so the total stays at 3 and does
    // not become 5.
    engine.PrepareParked(*effect, 3);
    engine.PrepareParked(*effect, 2);  // already has as many idle ones: makes none
    int idle = 0;
    // The template is in the other scene, so the active scene's roots are exactly the prepared
    // copies. They have had their Awake although no frame has run.
    for (GameObject* o : engine.ActiveScene().RootObjects()) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<Lifecycle>()->awakes, 1);
        ++idle;
    }
    EXPECT_EQ(idle, 3);

    const std::uint64_t before = AllocationCount();
    // Three spawns use up exactly the three prepared copies, and the array itself is on the stack,
    // so it adds nothing to the count.
    GameObject* copies[] = {Spawn({0, 0, 0}), Spawn({0, 0, 0}), Spawn({0, 0, 0})};
    EXPECT_EQ(AllocationCount(), before);
    for (GameObject* c : copies) EXPECT_TRUE(c->activeSelf());
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_NE(copies[1], copies[2]);
}

TEST_F(ParkTest, CopiesOfADestroyedTemplateAreNotHandedOutForANewOne) {
    GameObject* copy = Spawn({0, 0, 0});
    engine.Park(copy);
    engine.RunFrame();
    Destroy(effect);
    engine.RunFrame();
    // A new object may get the address of the destroyed template, so matching copies to templates
    // by bare address could hand out the old copy here.
    GameObject* other = engine.TemplateScene().CreateGameObject("other");
    EXPECT_NE(InstantiatePooled(*other, {0, 0, 0}, Quat(1, 0, 0, 0)), copy);
}

}  // namespace
}  // namespace platform
