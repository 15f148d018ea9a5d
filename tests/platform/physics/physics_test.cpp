// Trigger contacts of the physics world: the pair rule, enter/stay/exit across fixed steps,
// exits on disable/deactivate/destroy, delivery to rigid-body parents, callbacks that change
// the world while it reports, creation-order delivery, and overlap-sphere queries.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {

std::vector<std::string>* g_journal = nullptr;

// Writes "<object>.<event>(<other collider's object>)" for every trigger callback it receives.
class Journal : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider& other) {
        if (g_journal != nullptr) {
            g_journal->push_back(gameObject()->name() + "." + what + "(" +
                                 other.gameObject()->name() + ")");
        }
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }

    GameObject* Make(const std::string& name, Vec3 position, bool trigger, bool body) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->transform()->SetPosition(position);
        if (body) {
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        }
        go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        go->AddComponent<Journal>();
        return go;
    }
    // A static trigger gate and a kinematic runner, apart.
    void MakeGateAndRunner() {
        gate = Make("gate", {0, 0, 10}, true, false);
        runner = Make("runner", {0, 0, 0}, false, true);
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) engine.physics().FixedStep(Engine::kFixedStep);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
    Engine engine;
    GameObject* gate = nullptr;
    GameObject* runner = nullptr;
};

using Lines = std::vector<std::string>;

struct PairCase {
    bool aTrigger, aBody, bTrigger, bBody, reports;
};

TEST_F(PhysicsTest, PairReportsOnlyWithATriggerAndARigidBody) {
    const PairCase cases[] = {
        {true, false, false, false, false},  // no body
        {true, false, false, true, true},    // trigger and a body on the other side
        {true, true, false, false, true},    // the trigger carries the body
        {false, true, false, true, false},   // two solid bodies: no trigger
        {true, false, true, false, false},   // two static triggers
        {true, true, true, true, true},      // two trigger bodies
        {false, true, false, false, false},  // solid body against a solid static
    };
    for (const PairCase& c : cases) {
        GameObject* a = Make("a", {0, 0, 0}, c.aTrigger, c.aBody);
        GameObject* b = Make("b", {0, 0, 0.5f}, c.bTrigger, c.bBody);
        Step();
        const Lines expected = c.reports ? Lines{"a.Enter(b)", "b.Enter(a)"} : Lines{};
        EXPECT_EQ(Take(), expected) << c.aTrigger << c.aBody << c.bTrigger << c.bBody;
        a->SetActive(false);
        b->SetActive(false);
        Take();
    }
}

TEST_F(PhysicsTest, EnterOnFirstStepOfOverlapStayAfterExitWhenItEnds) {
    MakeGateAndRunner();
    Step();
    EXPECT_TRUE(Take().empty());
    runner->transform()->SetPosition({0, 0, 9.5f});  // touching from the first step on
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(runner)", "runner.Enter(gate)"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"gate.Stay(runner)", "runner.Stay(gate)", "gate.Stay(runner)",
                             "runner.Stay(gate)"}));
    runner->transform()->SetPosition({0, 0, 12});
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Exit(runner)", "runner.Exit(gate)"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ChangingTheCentreOrSizeMovesTheVolume) {
    MakeGateAndRunner();
    runner->transform()->SetPosition({0, 0, 8});
    Step();
    EXPECT_TRUE(Take().empty());
    gate->GetComponent<BoxCollider>()->SetCenter({0, 0, -1.2f});  // reaches back to z = 8.3
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(runner)", "runner.Enter(gate)"}));
    gate->GetComponent<BoxCollider>()->SetSize({1, 1, 0.5f});  // now from z = 8.55
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Exit(runner)", "runner.Exit(gate)"}));
}

// How a contact is ended from outside, on either side of it.
enum class Ending { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

struct EndingCase {
    Ending ending;
    bool onRunner;
};

TEST_F(PhysicsTest, DisablingDeactivatingOrDestroyingEndsTheContactWithExit) {
    const EndingCase cases[] = {
        {Ending::DisableCollider, false},  {Ending::DisableCollider, true},
        {Ending::DeactivateObject, false}, {Ending::DeactivateObject, true},
        {Ending::DestroyObject, false},    {Ending::DestroyObject, true},
        {Ending::DestroyCollider, false},  {Ending::DestroyCollider, true},
    };
    for (const EndingCase& c : cases) {
        MakeGateAndRunner();
        const Ref<GameObject> gateRef = gate, runnerRef = runner;
        runner->transform()->SetPosition({0, 0, 10});
        Step();
        Take();
        GameObject* ended = c.onRunner ? runner : gate;
        switch (c.ending) {
            case Ending::DisableCollider:
                ended->GetComponent<BoxCollider>()->SetEnabled(false);
                break;
            case Ending::DeactivateObject:
                ended->SetActive(false);
                break;
            case Ending::DestroyObject:
                Destroy(ended);
                engine.RunFrame(0);  // destruction takes effect at the end of the frame
                break;
            case Ending::DestroyCollider:
                Destroy(ended->GetComponent<BoxCollider>());
                engine.RunFrame(0);
                break;
        }
        EXPECT_EQ(Take(), (Lines{"gate.Exit(runner)", "runner.Exit(gate)"}))
            << static_cast<int>(c.ending) << " on runner " << c.onRunner;
        Step();
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(engine.physics().colliderCount(), 1);
        Destroy(gateRef.Get());
        Destroy(runnerRef.Get());
        engine.RunFrame(0);
        Take();
        EXPECT_EQ(engine.physics().colliderCount(), 0);
    }
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
    MakeGateAndRunner();
    runner->transform()->SetPosition({0, 0, 10});
    Step();
    gate->GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    Take();
    gate->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(runner)", "runner.Enter(gate)"}));
}

TEST_F(PhysicsTest, CallbacksReachTheObjectOfAParentRigidBody) {
    gate = Make("gate", {0, 0, 10}, true, false);
    GameObject* rig = engine.ActiveScene().CreateGameObject("rig");
    rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
    rig->AddComponent<Journal>();
    GameObject* body = engine.ActiveScene().CreateGameObject("body", rig->transform());
    body->AddComponent<BoxCollider>();
    body->AddComponent<Journal>();
    EXPECT_EQ(body->GetComponent<BoxCollider>()->attachedRigidbody(),
              rig->GetComponent<Rigidbody>());

    rig->transform()->SetPosition({0, 0, 10});
    Step(2);
    EXPECT_EQ(Take(), (Lines{"gate.Enter(body)", "body.Enter(gate)", "rig.Enter(gate)",
                             "gate.Stay(body)", "body.Stay(gate)", "rig.Stay(gate)"}));
    // The whole rig is destroyed: the exit still reaches the rig, as the enter did.
    Destroy(rig);
    engine.RunFrame(0);
    EXPECT_EQ(Take(), (Lines{"gate.Exit(body)", "body.Exit(gate)", "rig.Exit(gate)"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverReportEachOther) {
    GameObject* rig = engine.ActiveScene().CreateGameObject("rig");
    rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
    rig->AddComponent<Journal>();
    GameObject* sensor = engine.ActiveScene().CreateGameObject("sensor", rig->transform());
    sensor->AddComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->AddComponent<Journal>();
    GameObject* hull = engine.ActiveScene().CreateGameObject("hull", rig->transform());
    hull->AddComponent<BoxCollider>();
    Step();
    EXPECT_TRUE(Take().empty());
    // Taken off the rig, the hull is static and the sensor's body now meets it.
    hull->transform()->SetParent(nullptr);
    Step();
    EXPECT_EQ(Take(), (Lines{"sensor.Enter(hull)", "rig.Enter(hull)"}));
}

TEST_F(PhysicsTest, BodyAddedOrRemovedLaterChangesWhetherThePairReports) {
    gate = Make("gate", {0, 0, 0}, true, false);
    runner = Make("runner", {0, 0, 0}, false, false);
    Step();
    EXPECT_TRUE(Take().empty());
    Rigidbody* body = runner->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(runner)", "runner.Enter(gate)"}));
    body->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Exit(runner)", "runner.Exit(gate)"}));
}

TEST_F(PhysicsTest, EventsRunInCreationOrderOfTheCollidersExitsFirst) {
    // Created in the order c, a, b but laid out a, b, c along z.
    Make("c", {0, 0, 4}, true, false);
    Make("a", {0, 0, 0}, true, false);
    Make("b", {0, 0, 2}, true, false);
    runner = Make("runner", {0, 0, 2}, false, true);
    runner->GetComponent<BoxCollider>()->SetSize({1, 1, 5});  // covers a, b and c
    Step();
    EXPECT_EQ(Take(), (Lines{"c.Enter(runner)", "runner.Enter(c)", "a.Enter(runner)",
                             "runner.Enter(a)", "b.Enter(runner)", "runner.Enter(b)"}));
    runner->GetComponent<BoxCollider>()->SetSize({1, 1, 1});  // now b only
    Step();
    EXPECT_EQ(Take(), (Lines{"c.Exit(runner)", "runner.Exit(c)", "a.Exit(runner)", "runner.Exit(a)",
                             "b.Stay(runner)", "runner.Stay(b)"}));
}

// Switches the other collider off when it enters: its own enter must still arrive, then its exit.
class SwitchOffOnEnter : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsTest, CallbackThatDisablesTheOtherColliderGetsItsExitAfterTheWholeEnter) {
    MakeGateAndRunner();
    gate->AddComponent<SwitchOffOnEnter>();
    runner->transform()->SetPosition({0, 0, 10});
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(runner)", "runner.Enter(gate)", "gate.Exit(runner)",
                             "runner.Exit(gate)"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

// On enter, destroys its own object, moves the other one away and adds a new trigger on it.
class Busy : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        Destroy(gameObject());
        other.transform()->SetPosition({0, 0, 50});
        GameObject* extra = CreateGameObject("extra");
        extra->transform()->SetPosition({0, 0, 50});
        extra->AddComponent<BoxCollider>()->SetIsTrigger(true);
        extra->AddComponent<Journal>();
    }
};

TEST_F(PhysicsTest, CallbacksMayDestroyMoveAndAddCollidersWhileContactsAreReported) {
    gate = Make("gate", {0, 0, 10}, true, false);
    GameObject* second = Make("second", {0, 0, 10}, true, false);
    second->AddComponent<Busy>();
    runner = Make("runner", {0, 0, 10}, false, true);
    engine.RunFrames(2);  // one fixed step in these two frames, then end of frame
    EXPECT_EQ(Take(),
              (Lines{"gate.Enter(runner)", "runner.Enter(gate)", "second.Enter(runner)",
                     "runner.Enter(second)", "second.Exit(runner)", "runner.Exit(second)"}));
    Step();
    // The runner moved away from the gate and into the new trigger.
    EXPECT_EQ(Take(), (Lines{"gate.Exit(runner)", "runner.Exit(gate)", "runner.Enter(extra)",
                             "extra.Enter(runner)"}));
}

// Moves its object forward a fixed distance every frame, as game movement code does.
class Walker : public Component {
public:
    void Update() override { transform()->Translate({0, 0, 0.125f}, true); }
};

// Runs frames until the gate reports the runner's exit; returns the frames of enter and exit.
std::pair<int, int> EnterAndExitFrames(Engine& engine, std::vector<std::string>& journal) {
    int enteredAt = -1, exitedAt = -1;
    for (int frame = 1; frame <= 120 && exitedAt < 0; ++frame) {
        engine.RunFrame();
        for (const std::string& line : journal) {
            if (line == "gate.Enter(runner)") {
                enteredAt = frame;
            }
            if (line == "gate.Exit(runner)") {
                exitedAt = frame;
            }
        }
        journal.clear();
    }
    return {enteredAt, exitedAt};
}

// Frame n's fixed step sees the pose after n - 1 frames of movement. Frames last 1/60 s and
// steps 0.02 s, so frames 1, 7, 13, ... have no step; the distances below avoid those.
TEST_F(PhysicsTest, ColliderMovedEachFrameByUpdateEntersAndLeavesATrigger) {
    gate = Make("gate", {0, 0, 3}, true, false);
    runner = Make("runner", {0, 0, 0}, false, true);
    runner->AddComponent<Walker>();
    // The boxes touch once z >= 2 (frame 17) and part once z > 4 (frame 34).
    EXPECT_EQ(EnterAndExitFrames(engine, journal), std::make_pair(17, 34));
}

TEST_F(PhysicsTest, ColliderMovedByATweenEntersAndLeavesATrigger) {
    gate = Make("gate", {0, 0, 4}, true, false);
    runner = Make("runner", {0, 0, 0}, false, true);
    Tweens::Move(runner->transform(), {0, 0, 8}, 1.0f).SetEase(Ease::Linear);
    // z = 8 (n - 1) / 60: touching from z >= 3 (frame 24), apart once z > 5 (frame 39).
    EXPECT_EQ(EnterAndExitFrames(engine, journal), std::make_pair(24, 39));
}

TEST_F(PhysicsTest, OverlapSphereFindsEnabledCollidersInCreationOrder) {
    Scene& s = engine.ActiveScene();
    GameObject* far = s.CreateGameObject("far");
    far->transform()->SetPosition({0, 0, 5});
    far->AddComponent<BoxCollider>();
    GameObject* trigger = s.CreateGameObject("trigger");
    trigger->transform()->SetPosition({1.5f, 0, 0});  // face at x = 1: inside radius 2
    trigger->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* ball = s.CreateGameObject("ball");
    ball->transform()->SetPosition({-2.2f, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* corner = s.CreateGameObject("corner");
    corner->transform()->SetPosition({1.9f, 1.9f, 0});  // corner at (1.4, 1.4): 1.98 away
    corner->AddComponent<BoxCollider>();
    GameObject* diagonal = s.CreateGameObject("diagonal");
    diagonal->transform()->SetPosition({2.2f, 2.2f, 0});  // bounds reach in, the box does not
    diagonal->AddComponent<BoxCollider>();
    GameObject* off = s.CreateGameObject("off");
    off->AddComponent<BoxCollider>()->SetEnabled(false);
    GameObject* inactive = s.CreateGameObject("inactive");
    inactive->AddComponent<BoxCollider>();
    inactive->SetActive(false);

    const auto names = [](const std::vector<Collider*>& found) {
        Lines out;
        for (Collider* c : found) out.push_back(c->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2)), (Lines{"trigger", "ball", "corner"}));
    // Moved since the last step: the query sees the new place.
    far->transform()->SetPosition({0, 0, 1});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2)),
              (Lines{"far", "trigger", "ball", "corner"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -20}, 2).empty());
}

TEST_F(PhysicsTest, CopiedColliderIsItsOwnContact) {
    gate = Make("gate", {0, 0, 0}, true, false);
    GameObject* original = engine.TemplateScene().CreateGameObject("ship");
    original->AddComponent<Rigidbody>()->SetIsKinematic(true);
    original->AddComponent<BoxCollider>();
    GameObject* first = Instantiate(*original);
    GameObject* second = Instantiate(*original, {0, 0, 0.5f}, Quat(1, 0, 0, 0));
    first->transform()->SetPosition({0, 0, 0.2f});
    Step();
    EXPECT_EQ(Take(), (Lines{"gate.Enter(ship(Clone))", "gate.Enter(ship(Clone))"}));
    second->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"gate.Exit(ship(Clone))"}));
    EXPECT_EQ(engine.physics().colliderCount(), 2);
}

// Instantiate copies what was set on a body and its collider, and the copy starts at rest and
// outside the world until it is switched on, like a new one.
TEST_F(PhysicsTest, ACopyOfAMovingBodyKeepsItsSettingsAndStartsAtRest) {
    GameObject* original = engine.ActiveScene().CreateGameObject("crate");
    auto* body = original->AddComponent<Rigidbody>();
    body->SetMass(3);
    body->SetDrag(0.5f);
    body->SetAngularDrag(0.25f);
    body->SetMaxAngularVelocity(2);
    body->SetUseGravity(false);
    auto* box = original->AddComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetIsTrigger(true);
    body->SetVelocity({0, 0, 4});
    body->SetAngularVelocity({0, 1, 0});
    Step();

    GameObject* copy = Instantiate(*original);
    const auto* copied = copy->GetComponent<Rigidbody>();
    EXPECT_EQ(copied->mass(), 3);
    EXPECT_EQ(copied->drag(), 0.5f);
    EXPECT_EQ(copied->angularDrag(), 0.25f);
    EXPECT_EQ(copied->maxAngularVelocity(), 2);
    EXPECT_FALSE(copied->useGravity());
    EXPECT_FALSE(copied->isKinematic());
    EXPECT_EQ(copied->velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(copied->angularVelocity(), Vec3(0, 0, 0));
    const auto* copiedBox = copy->GetComponent<BoxCollider>();
    EXPECT_EQ(copiedBox->center(), Vec3(0, 1, 0));
    EXPECT_TRUE(copiedBox->isTrigger());
    EXPECT_EQ(engine.physics().colliderCount(), 2) << "the copy registered a contact of its own";
    Step();
    EXPECT_EQ(copied->velocity(), Vec3(0, 0, 0)) << "the original's motion did not follow";
}

}  // namespace
}  // namespace platform
