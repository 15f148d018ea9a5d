// The singleton slots and bases: first live instance wins, duplicates take their whole object
// (or, for managers with their own rule, only themselves) down at the end of the frame after
// their own creation step, a newest-wins slot follows the latest manager, and a new scene's
// manager takes over a slot whose holder died with the old scene.
#include "base/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace {

// Managers are put on plain objects of a fresh engine, and the tests read who holds the slot
// before and after the frame that carries out destruction. This log is shared by the stubs: every
// Awake appends its label with ":kept" or ":duplicate", so the order of creation and each claim's
// result stay readable after a stub has died. SetUp empties it, since it outlives the tests.
std::vector<std::string> g_awakes;

class SceneManagerStub : public NonPersistentSingleton<SceneManagerStub> {
public:
    // The label comes in through the constructor because Awake runs inside AddComponent; setting
    // it afterwards would be too late for the log.
    explicit SceneManagerStub(std::string name = "") : label(std::move(name)) {}
    void Awake() override {
        // Register() returns true for the instance that holds the slot and false for a duplicate.
        // A duplicate still finishes its Awake, which is why it can log itself.
        kept = Register();
        g_awakes.push_back(label + (kept ? ":kept" : ":duplicate"));
    }
    std::string label;
    bool kept = false;
};

// A second manager type with no behaviour, used to show that one type's claim leaves the other's
// slot alone.
class OtherManager : public NonPersistentSingleton<OtherManager> {};

class Survivor : public PersistentSingleton<Survivor> {};

// Does nothing itself. Whether it is still alive after a frame tells if a duplicate took its whole
// object down or only its own component.
class Passenger : public platform::Component {};

// A manager whose duplicate removes only itself, as the pool and the money manager do.
class ComponentRuleManager : public platform::Component {
public:
    void Awake() override {
        // The last argument picks what a losing claim removes: here the component alone, while the
        // object and its other components stay.
        kept = SingletonSlot<ComponentRuleManager>::ClaimFirst(
            this, *this, SingletonDuplicate::DestroysComponent);
    }
    bool kept = false;
};

// A manager whose slot simply follows the newest one created.
class LatestManager : public platform::Component {
public:
    // There is no result to keep, because a newest-wins claim does not lose and the older manager
    // is not destroyed.
    void Awake() override { SingletonSlot<LatestManager>::ClaimLatest(this); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { g_awakes.clear(); }
    // The object belongs to the active scene; the returned pointer does not own it.
    platform::GameObject* Make(const std::string& name) {
        return engine.ActiveScene().CreateGameObject(name);
    }
    platform::Engine engine;
};

TEST_F(SingletonTest, NoInstanceBeforeAnyIsCreated) {
    EXPECT_EQ(SceneManagerStub::Instance(), nullptr);
    EXPECT_EQ(Survivor::Instance(), nullptr);
}

TEST_F(SingletonTest, FirstStaysAndDuplicateObjectGoesAtEndOfFrameAfterItsAwake) {
    auto* first = Make("first")->AddComponent<SceneManagerStub>("first");
    platform::GameObject* second = Make("second");
    // A Ref can be tested after its target is destroyed, where a raw pointer would dangle. The
    // passenger is added before the duplicate, so it is already on the object when the claim
    // fails.
    platform::Ref<Passenger> passenger = second->AddComponent<Passenger>();
    platform::Ref<SceneManagerStub> duplicate = second->AddComponent<SceneManagerStub>("second");

    // No frame has run yet, so both entries come from within the AddComponent calls.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"first:kept", "second:duplicate"}));
    EXPECT_EQ(SceneManagerStub::Instance(), first);
    EXPECT_TRUE(duplicate) << "destruction waits for the end of the frame";

    engine.RunFrame();
    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(passenger) << "the duplicate's whole object goes, with its other components";
    EXPECT_EQ(SceneManagerStub::Instance(), first);
    EXPECT_EQ(engine.ActiveScene().Find("second"), nullptr);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAsAbsentAndNextOneRegisters) {
    platform::GameObject* go = Make("m");
    go->AddComponent<SceneManagerStub>("a");
    // Destroy only marks the object; the frame below removes it, and after that the slot reads
    // null.
    platform::Destroy(go);
    engine.RunFrame();
    EXPECT_EQ(SceneManagerStub::Instance(), nullptr);

    auto* next = Make("n")->AddComponent<SceneManagerStub>("b");
    EXPECT_TRUE(next->kept);
    EXPECT_EQ(SceneManagerStub::Instance(), next);
}

TEST_F(SingletonTest, NewSceneManagerTakesOverSlotOfOldScene) {
    engine.RegisterScene("level", [](platform::Scene& scene) {
        scene.CreateGameObject("manager")->AddComponent<SceneManagerStub>("level");
    });
    engine.LoadSceneNow("level");
    SceneManagerStub* old = SceneManagerStub::Instance();
    ASSERT_NE(old, nullptr);

    // Unlike LoadSceneNow, this load waits for the next frame. After that frame the old pointer
    // may dangle, so the new manager is judged by its kept flag and the log instead of by
    // comparing addresses.
    engine.LoadScene("level");
    engine.RunFrame();
    SceneManagerStub* fresh = SceneManagerStub::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->kept);
    // Two ":kept" entries show that the old manager no longer held the slot when the new one woke.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"level:kept", "level:kept"}));
}

TEST_F(SingletonTest, SlotsAreSeparatePerType) {
    auto* a = Make("a")->AddComponent<SceneManagerStub>("a");
    auto* b = Make("b")->AddComponent<OtherManager>();
    engine.RunFrame();
    EXPECT_EQ(SceneManagerStub::Instance(), a);
    EXPECT_EQ(OtherManager::Instance(), b);
}

TEST_F(SingletonTest, CopyOfRegisteredManagerIsADuplicate) {
    platform::GameObject* original = Make("m");
    auto* kept = original->AddComponent<SceneManagerStub>("m");
    platform::Ref<platform::GameObject> copy = platform::Instantiate(*original);
    // The copy takes the label along and wakes inside Instantiate, so it has logged itself as a
    // duplicate before any frame runs.
    EXPECT_EQ(g_awakes.back(), "m:duplicate");
    engine.RunFrame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneManagerStub::Instance(), kept);
}

TEST_F(SingletonTest, RepeatedAwakeOfTheRegisteredInstanceKeepsIt) {
    auto* m = Make("m")->AddComponent<SceneManagerStub>("m");
    // The holder claims its own slot a second time. If that counted as a duplicate, the frame
    // below would destroy the object, which the final Find rules out.
    m->Awake();
    engine.RunFrame();
    EXPECT_TRUE(m->kept);
    EXPECT_EQ(SceneManagerStub::Instance(), m);
    EXPECT_NE(engine.ActiveScene().Find("m"), nullptr);
}

TEST_F(SingletonTest, PersistentInstanceSurvivesSceneLoad) {
    engine.RegisterScene("other", [](platform::Scene& scene) { scene.CreateGameObject("x"); });
    auto* s = Make("survivor")->AddComponent<Survivor>();
    // The object has already moved to the persistent scene when AddComponent returns, so the later
    // load of "other" does not take it down.
    EXPECT_EQ(s->gameObject()->scene(), &engine.PersistentScene());
    engine.LoadScene("other");
    engine.RunFrame();
    EXPECT_EQ(Survivor::Instance(), s);
    EXPECT_TRUE(s->IsAlive());
}

TEST_F(SingletonTest, PersistentDuplicateGoesAtEndOfFrameThoughMarkedToSurvive) {
    auto* s = Make("first")->AddComponent<Survivor>();
    platform::GameObject* dupObject = Make("second");
    platform::Ref<Survivor> dup = dupObject->AddComponent<Survivor>();
    // The duplicate is moved to the persistent scene too, so unloading a level would not remove
    // it; its own end-of-frame destruction has to.
    EXPECT_EQ(dupObject->scene(), &engine.PersistentScene());
    EXPECT_TRUE(dup);
    engine.RunFrame();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Survivor::Instance(), s);
}

TEST_F(SingletonTest, PersistentDuplicateInNewSceneLeavesSurvivorInCharge) {
    engine.RegisterScene("level", [](platform::Scene& scene) {
        scene.CreateGameObject("survivor")->AddComponent<Survivor>();
    });
    engine.LoadSceneNow("level");
    // Held as a Ref so that its survival can be tested after the second load.
    platform::Ref<Survivor> first = Survivor::Instance();
    engine.LoadScene("level");
    // The first frame performs the load and creates the duplicate; the second leaves time for that
    // duplicate's destruction.
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_TRUE(first);
    EXPECT_EQ(Survivor::Instance(), first.Get());
    EXPECT_EQ(engine.PersistentScene().FindObjectsOfType<Survivor>().size(), 1u);
}

TEST_F(SingletonTest, PersistentInstanceIsDestroyedOnQuit) {
    Make("survivor")->AddComponent<Survivor>();
    // Quitting destroys even what outlives scene loads, but the slot is read only after a frame
    // has run.
    engine.NotifyQuit();
    engine.RunFrame();
    EXPECT_EQ(Survivor::Instance(), nullptr);
}

TEST_F(SingletonTest, DuplicateUnderTheComponentRuleTakesOnlyItselfDown) {
    auto* first = Make("first")->AddComponent<ComponentRuleManager>();
    platform::GameObject* second = Make("second");
    platform::Ref<Passenger> passenger = second->AddComponent<Passenger>();
    platform::Ref<ComponentRuleManager> duplicate = second->AddComponent<ComponentRuleManager>();
    EXPECT_TRUE(first->kept);
    EXPECT_FALSE(duplicate->kept);

    engine.RunFrame();
    EXPECT_FALSE(duplicate);
    EXPECT_TRUE(passenger) << "the duplicate's object and its other components stay";
    EXPECT_EQ(SingletonSlot<ComponentRuleManager>::Get(), first);
}

TEST_F(SingletonTest, NewestWinsSlotFollowsTheLatestAndForgetsADestroyedOne) {
    auto* first = Make("first")->AddComponent<LatestManager>();
    EXPECT_EQ(SingletonSlot<LatestManager>::Get(), first);
    platform::GameObject* secondObject = Make("second");
    auto* second = secondObject->AddComponent<LatestManager>();
    // The slot moves during Awake, so no frame is needed between creation and this reading.
    EXPECT_EQ(SingletonSlot<LatestManager>::Get(), second);

    // The current holder dies while the older manager lives on. The slot then reads null, because
    // the older one's claim was overwritten and not remembered.
    platform::Destroy(secondObject);
    engine.RunFrame();
    EXPECT_EQ(SingletonSlot<LatestManager>::Get(), nullptr)
        << "the slot does not fall back to the older manager";
    EXPECT_TRUE(first->IsAlive());
}

}  // namespace
