// Authored calls run in their order before the code listeners, skip destroyed targets, travel
// with a copy (re-pointed inside an Instantiate copy, left on outside targets) while the code
// listeners stay behind, and raising the event allocates nothing.
#include "platform/core/action_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// A component whose operations count and, given a log, note "<object>:<operation>" in it.
class Target : public Component {
public:
    // Null means count only, which the allocation test relies on.
    std::vector<std::string>* log = nullptr;
    int calls = 0;
    void Ping() { Note(":Ping"); }
    void Pong() { Note(":Pong"); }

private:
    // Reads the object's name at the time of the call, so renaming an object changes its later
    // entries.
    void Note(const char* what) {
        ++calls;
        if (log != nullptr)
            log->push_back(gameObject()->name() + what);
    }
};

// Holds an event whose calls reach targets of its own tree or outside it.
class Holder : public Component {
public:
    // A plain member, so copying the component copies the event, which is how the Instantiate test
    // reaches the event's copy rules.
    ActionEvent pressed;
    void OnCode() { ++codeCalls; }
    int codeCalls = 0;
};

// Wraps a Target member in the type-erased form that authored calls hold. The static_cast is
// unchecked, so the result must be paired only with Target components. Calls share the operation
// through the pointer, so a copied call can be compared by identity.
std::shared_ptr<const ComponentOperation> Operation(const char* name, void (Target::*fn)()) {
    return std::make_shared<const ComponentOperation>(
        ComponentOperation{name, [fn](Component& c) { (static_cast<Target&>(c).*fn)(); }});
}

class ActionEventTest : public ::testing::Test {
protected:
    // Places the object in the active scene, under the parent if one is given, and points the
    // component at the fixture's log so that calls on several targets land in one sequence.
    Target* MakeTarget(const char* name, Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name, parent);
        auto* t = go->AddComponent<Target>();
        t->log = &log;
        return t;
    }
    Engine engine;
    std::vector<std::string> log;
    const std::shared_ptr<const ComponentOperation> ping = Operation("Ping", &Target::Ping);
    const std::shared_ptr<const ComponentOperation> pong = Operation("Pong", &Target::Pong);
};

TEST_F(ActionEventTest, AuthoredCallsRunInTheirOrderBeforeTheCodeListeners) {
    Target* a = MakeTarget("a");
    Target* b = MakeTarget("b");
    ActionEvent e;
    // One code listener is added before the authored calls are set and one after, so the expected
    // order can't come from the time of adding.
    e.Add([&] { log.push_back("code first"); });
    // The order b, a, b follows neither creation nor name, and b appears twice to show that
    // repeated targets are not merged.
    e.SetAuthoredCalls({{b, pong}, {a, ping}, {b, ping}});
    e.Add([&] { log.push_back("code second"); });
    e.Invoke();
    EXPECT_EQ(
        log, (std::vector<std::string>{"b:Pong", "a:Ping", "b:Ping", "code first", "code second"}));
}

TEST_F(ActionEventTest, CodeListenersKeepTheirMeaningAndClearLeavesTheAuthoredCalls) {
    Target* a = MakeTarget("a");
    Holder* holder = engine.ActiveScene().CreateGameObject("h")->AddComponent<Holder>();
    ActionEvent e;
    e.SetAuthoredCalls({{a, ping}});
    e.Add(holder, &Holder::OnCode);
    e.Add(holder, &Holder::OnCode);
    const ListenerId lambda = e.Add([&] { log.push_back("lambda"); });
    e.Remove(holder, &Holder::OnCode);  // the last of the pair only
    e.Remove(lambda);
    // Three code listeners were added and two removed. The authored call is not part of Count().
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke();
    EXPECT_EQ(holder->codeCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping"}));
    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
    e.Invoke();
    EXPECT_EQ(holder->codeCalls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping", "a:Ping"}));
}

TEST_F(ActionEventTest, ACallWhoseTargetWasDestroyedIsSkipped) {
    Target* a = MakeTarget("a");
    Target* b = MakeTarget("b");
    Target* c = MakeTarget("c");
    ActionEvent e;
    e.SetAuthoredCalls({{a, ping}, {b, ping}, {c, pong}});
    int code = 0;
    e.Add([&] { ++code; });
    Destroy(b->gameObject());
    Destroy(c);  // the component alone
    // Destruction takes effect at the end of the frame, so a frame has to pass before the targets
    // are really gone.
    engine.RunFrame();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping"}));
    EXPECT_EQ(code, 1);
}

TEST_F(ActionEventTest, ACopyTakesTheCallsButNotTheCodeListeners) {
    Target* a = MakeTarget("a");
    ActionEvent e;
    e.SetAuthoredCalls({{a, ping}});
    int code = 0;
    e.Add([&] { ++code; });
    ActionEvent copy = e;
    ActionEvent assigned;
    assigned.Add([&] { log.push_back("kept"); });
    // Assignment replaces the authored calls only: the listener already on the left side stays,
    // and the one on the right side is not brought over.
    assigned = e;
    copy.Invoke();
    assigned.Invoke();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping", "a:Ping", "kept"}));
    ASSERT_EQ(copy.authoredCalls().size(), 1u);
    // The copy shares the operation object itself, hence the comparison of pointers.
    EXPECT_EQ(copy.authoredCalls()[0].operation, ping);
}

TEST_F(ActionEventTest, AnInstantiateCopyCallsItsOwnTargetsAndKeepsOutsideOnes) {
    Target* outside = MakeTarget("outside");
    GameObject* root = engine.TemplateScene().CreateGameObject("panel");
    GameObject* inner = engine.TemplateScene().CreateGameObject("inner", root->transform());
    auto* innerTarget = inner->AddComponent<Target>();
    innerTarget->log = &log;
    auto* holder = root->AddComponent<Holder>();
    // One target lies inside the tree to be copied and one outside it, so the two rules for
    // targets are seen in one event.
    holder->pressed.SetAuthoredCalls({{innerTarget, ping}, {outside, pong}});
    // Bound to the template's own holder; had it travelled with the copies, their Invoke calls
    // would raise holder->codeCalls.
    holder->pressed.Add(holder, &Holder::OnCode);

    GameObject* first = Instantiate(*root);
    GameObject* second = Instantiate(*root);
    // Both copies start with a child called "inner". Without new names the log could not show
    // whose target was called.
    first->transform()->Find("inner")->gameObject()->SetName("first inner");
    second->transform()->Find("inner")->gameObject()->SetName("second inner");
    auto* secondHolder = second->GetComponent<Holder>();
    secondHolder->pressed.Invoke();
    first->GetComponent<Holder>()->pressed.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"second inner:Ping", "outside:Pong",
                                             "first inner:Ping", "outside:Pong"}));
    EXPECT_EQ(secondHolder->codeCalls, 0);
    EXPECT_EQ(holder->codeCalls, 0);
    EXPECT_EQ(holder->pressed.authoredCalls()[0].target.Get(), innerTarget)
        << "the template keeps its own target";
}

TEST_F(ActionEventTest, RaisingAllocatesNothing) {
    Target* a = MakeTarget("a");
    Holder* holder = engine.ActiveScene().CreateGameObject("h")->AddComponent<Holder>();
    ActionEvent e;
    // Building the log text and growing the vector could allocate, which would spoil the
    // measurement.
    a->log = nullptr;
    e.SetAuthoredCalls({{a, ping}, {a, pong}});
    e.Add(holder, &Holder::OnCode);
    // The counter sees allocations at all in this program (else zero below would prove nothing).
    const std::uint64_t probe = AllocationCount();
    auto probeBox = std::make_unique<int>(1);
    ASSERT_GT(AllocationCount(), probe);
    // Read afresh, because the probe above has already moved the counter.
    const std::uint64_t before = AllocationCount();
    for (int i = 0; i < 20; ++i) e.Invoke();
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_EQ(holder->codeCalls, 20);
    // 20 raises with two authored calls each give 40.
    EXPECT_EQ(a->calls, 40);
}

}  // namespace
}  // namespace platform
