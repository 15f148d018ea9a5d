// The finish line: the runner crossing a trigger tagged "FinishLine" enters the final stage
// (final camera on, final lane limits at once); other triggers on the way do not.
#include "core/player_interactable_control.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "tests/fixtures/run_scene.h"

namespace {

using testing_run::RunSceneTest;

class PlayerInteractableControlTest : public RunSceneTest<> {
protected:
    void AddLine(const std::string& tag, float z) {
        platform::GameObject* line = scene.engine.ActiveScene().CreateGameObject("Line");
        line->SetTag(tag);
        line->transform()->SetPosition({0, 0, z});
        auto* box = line->AddComponent<platform::BoxCollider>();
        box->SetSize({10, 4, 0.2f});
        box->SetIsTrigger(true);
    }
};

TEST_F(PlayerInteractableControlTest, CrossingTheFinishLineSwitchesToTheFinalStage) {
    AddLine("FinishLine", 3);
    scene.Tap();
    scene.engine.RunSeconds(0.1);
    EXPECT_EQ(scene.movement->clampSatate, MovementController::ClampSatate::NormalState);
    scene.engine.RunSeconds(0.4);
    EXPECT_EQ(scene.movement->clampSatate, MovementController::ClampSatate::FinalStage);
    EXPECT_EQ(scene.movement->currentClamp, (GameData::MovementData::XLimit{-4, 4}));
    EXPECT_TRUE(scene.finalCamera->activeSelf());
}

TEST_F(PlayerInteractableControlTest, OtherTriggersLeaveTheClampStateAlone) {
    AddLine("EndRoad", 3);
    scene.Tap();
    scene.engine.RunSeconds(0.5);
    EXPECT_EQ(scene.movement->clampSatate, MovementController::ClampSatate::NormalState);
    EXPECT_FALSE(scene.finalCamera->activeSelf());
}

}  // namespace
