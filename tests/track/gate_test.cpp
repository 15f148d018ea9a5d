// Display gates: the property, the signed level and multiplier written at start, green or red
// materials by the level's sign, the multiplier display hidden for a NonWealthShooterGate, and
// nothing changed for anyone who passes through.
#include "track/gate.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/save_data.h"
#include "tests/track/door_scene.h"

namespace door_test {
namespace {

// Non-owning pointers to the pieces of one gate that a test inspects. The scene creates and holds
// the objects, so these are valid only while that scene's gate exists.
struct GateParts {
    Gate* gate = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::MeshRenderer* core = nullptr;
    platform::MeshRenderer* curtain = nullptr;
    GameObject* holder = nullptr;
};

// Builds a gate by hand, part by part, so a test can choose its type, property, level and
// multiplier without loading a prefab.
class GateTest : public DoorSceneTest {
protected:
    GateParts AddGate(GateType type, GatePropertyType property, int level, int multiplier) {
        platform::Scene& scene = engine.ActiveScene();
        GateParts p;
        GameObject* root = scene.CreateGameObject("Gate");
        root->transform()->SetPosition({0, 0, 10});
        p.box = root->AddComponent<platform::BoxCollider>();
        p.box->SetIsTrigger(true);
        // The object stands at z = 10, so with the size below the trigger spans x -1.8 to 1.8, y 0
        // to 3 and z 9.8 to 10.2.
        p.box->SetCenter({0, 1.5f, 0});
        p.box->SetSize({3.6f, 3, 0.4f});
        p.gate = root->AddComponent<Gate>();
        p.gate->gateType = type;
        p.gate->gatePropertyType = property;
        p.gate->gateLevel = level;
        p.gate->gateMultiplier = multiplier;
        // The core takes the Rate materials and the curtain the Range ones, whatever
        // gatePropertyType says. The tests rely on this pairing to tell which part received which
        // material.
        p.gate->greenMat = materials.greenRate;
        p.gate->greenCurtainMat = materials.greenRange;
        p.gate->redMat = materials.redRate;
        p.gate->redCurtainMat = materials.redRange;
        p.core = AddMesh(root, "Core");
        p.curtain = AddMesh(root, "Curtain");
        p.gate->gateCoreModel = p.core;
        p.gate->gateCurtainModel = p.curtain;
        p.gate->gateInfoText = AddLabel(root, "Info");
        p.gate->gateLevelText = AddLabel(root, "Level");
        p.gate->gateMultiplierText = AddLabel(root, "Multiplier");
        p.holder = scene.CreateGameObject("Holder", root->transform());
        p.gate->multiplierHolderObject = p.holder;
        // Every field must be set before this frame: the gate writes its labels and materials at
        // start, and tests read them as soon as AddGate returns.
        engine.RunFrame();
        return p;
    }

private:
    platform::MeshRenderer* AddMesh(GameObject* root, const std::string& name) {
        return engine.ActiveScene()
            .CreateGameObject(name, root->transform())
            ->AddComponent<platform::MeshRenderer>();
    }
    // Each label sits on its own child object, so hiding the multiplier's object leaves the info
    // and level labels active.
    platform::TextMesh* AddLabel(GameObject* root, const std::string& name) {
        return engine.ActiveScene()
            .CreateGameObject(name, root->transform())
            ->AddComponent<platform::TextMesh>();
    }
};

struct LookCase {
    GatePropertyType property;
    int level;
    int multiplier;
    const char* info;
    const char* levelText;
    const char* multiplierText;
    // Follows the level alone: zero or above is green, below zero is red.
    bool green;
};

// GateTest already derives from the gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class GateLookTest : public GateTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(GateLookTest, StartWritesTheLabelsAndPicksTheMaterialsByTheLevelsSign) {
    const LookCase& c = GetParam();
    GateParts p = AddGate(GateType::WealthShooterGate, c.property, c.level, c.multiplier);
    EXPECT_EQ(p.gate->gateInfoText->text, c.info);
    EXPECT_EQ(p.gate->gateLevelText->text, c.levelText);
    EXPECT_EQ(p.gate->gateMultiplierText->text, c.multiplierText);
    EXPECT_EQ(p.core->sharedMaterial, c.green ? materials.greenRate : materials.redRate);
    EXPECT_EQ(p.curtain->sharedMaterial, c.green ? materials.greenRange : materials.redRange);
    EXPECT_TRUE(p.gate->gateMultiplierText->gameObject()->activeSelf());
    EXPECT_TRUE(p.holder->activeSelf());
    EXPECT_EQ(p.gate->GateLevel(), c.level);
}

// Level 0 pins the boundary: it reads "+0" and is green. The last case pairs level -30 with
// multiplier 4 and expects red, so a positive multiplier cannot turn the gate green.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateLookTest,
    ::testing::Values(
        LookCase{GatePropertyType::FireRate, 0, 3, "Fire Rate", "+0", "+3", true},
        LookCase{GatePropertyType::FireRange, -1, -2, "Fire Range", "-1", "-2", false},
        LookCase{GatePropertyType::FireRate, 12, 0, "Fire Rate", "+12", "+0", true},
        LookCase{GatePropertyType::FireRange, -30, 4, "Fire Range", "-30", "+4", false}));

TEST_F(GateTest, ANonWealthShooterGateHidesItsMultiplierDisplayButStillWritesIt) {
    GateParts p = AddGate(GateType::NonWealthShooterGate, GatePropertyType::FireRate, 2, -3);
    // activeSelf reports an object's own flag, not its parents'. The label is a child of the gate
    // and not of the holder, so each needs its own check.
    EXPECT_FALSE(p.gate->gateMultiplierText->gameObject()->activeSelf());
    EXPECT_FALSE(p.holder->activeSelf());
    EXPECT_EQ(p.gate->gateMultiplierText->text, "-3");
    EXPECT_EQ(p.gate->gateLevelText->text, "+2");
}

TEST_F(GateTest, TheGateColliderIsTheOneOnItsOwnObject) {
    GateParts p = AddGate(GateType::WealthShooterGate, GatePropertyType::FireRate, 1, 1);
    // AddGate never assigns gateCol, so the gate has to find the collider itself.
    EXPECT_EQ(p.gate->gateCol(), p.box);
}

TEST_F(GateTest, TheRunnerAndAircraftPassingThroughChangeNothing) {
    player->fireRate = 1.5f;
    player->fireRange = 12;
    // Read before the gate exists, so the later check compares against whatever balance the save
    // data held.
    const float balance = Reusable::Save::SaveData::MoneyValue();
    GateParts p = AddGate(GateType::WealthShooterGate, GatePropertyType::FireRate, 5, 2);
    PlaneAirCraft* plane = Aircraft(8);
    // Height 1.4 at z = 10 lies inside the trigger, and the runner is sent to the same z, so both
    // overlap the gate during the run.
    plane->transform()->SetPosition({0, 1.4f, 10});
    RunnerTo({0, 0, 10});
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(player->fireRate, 1.5f);
    EXPECT_FLOAT_EQ(player->fireRange, 12);
    EXPECT_FLOAT_EQ(Reusable::Save::SaveData::MoneyValue(), balance);
    EXPECT_FALSE(pool->IsIdle(plane)) << "the aircraft flies on";
    EXPECT_FLOAT_EQ(plane->Damage(), 8);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(haptics.Played().empty());
    EXPECT_EQ(p.gate->gateLevelText->text, "+5");
}

TEST_F(GateTest, TheAuthoredGateShowsAGreenFireRateLevelWithItsMultiplier) {
    TrackContent content{engine};
    GameObject* copy = content.Place("prefabs/track/gate.json", {0, 0, 10});
    ASSERT_NE(copy, nullptr);
    engine.RunFrame();
    auto* gate = copy->GetComponent<Gate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->gateCol(), nullptr);
    EXPECT_TRUE(gate->gateCol()->isTrigger());
    // The authored gate: fire rate, level 5, multiplier 2.
    EXPECT_EQ(gate->gatePropertyType, GatePropertyType::FireRate);
    EXPECT_EQ(gate->gateInfoText->text, "Fire Rate");
    EXPECT_EQ(gate->gateLevelText->text, "+5");
    EXPECT_EQ(gate->gateMultiplierText->text, "+2");
    // Compared with the gate's own fields, since the prefab brings its own materials and not the
    // fixture's.
    EXPECT_EQ(gate->gateCoreModel->sharedMaterial, gate->greenMat);
    EXPECT_EQ(gate->gateCurtainModel->sharedMaterial, gate->greenCurtainMat);
    // If both fields held the same material, the green check on the core would prove nothing.
    EXPECT_NE(gate->greenMat, gate->redMat);
    // The references must point into the placed copy, not at parts elsewhere. The casts give the
    // three different pointer types one common type, which the braced list needs.
    for (const platform::Component* part :
         {static_cast<const platform::Component*>(gate->gateInfoText.Get()),
          static_cast<const platform::Component*>(gate->gateCoreModel.Get()),
          static_cast<const platform::Component*>(gate->gateCurtainModel.Get())}) {
        EXPECT_TRUE(part->transform()->IsChildOf(copy->transform()));
    }
}

}  // namespace
}  // namespace door_test
