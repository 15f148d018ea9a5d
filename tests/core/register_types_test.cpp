// Content registration of the run core (and of the obstacle, haptics and floating-number
// components built on it): complete registrations, and a runner template with its movement
// asset that loads with every authored field in place.
#include "core/register_types.h"

#include <gtest/gtest.h>

#include <string>

#include "core/camera_follow.h"
#include "core/movement_controller.h"
#include "core/object_movement_controller.h"
#include "core/player_controller.h"
#include "economy/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/frame/register_types.h"
#include "shell/register_types.h"
#include "tests/fixtures/memory_content.h"
#include "track/register_types.h"

namespace {

// Registers the platform's and the game's types in one registry, then tests it in two ways: by
// asking it for problems and names, and by loading JSON through it. The load tests put text into
// the in-memory source under a path, ask the library for that path and compare the resulting
// objects field by field. A field that is registered wrongly or not at all thus shows up as a load
// error or a wrong value.
class RegisterCoreTypesTest : public ::testing::Test, public MemoryContent {
protected:
    RegisterCoreTypesTest() {
        platform::RegisterPlatformTypes(registry);
        RegisterCoreTypes(registry);
        RegisterTrackTypes(registry);
        RegisterShellTypes(registry);
        RegisterEconomyTypes(registry);
    }
};

// The message calls front() on the list, which is fine because the streamed part is evaluated only
// when the check fails, and then the list has an entry.
TEST_F(RegisterCoreTypesTest, EveryFieldTypeIsRegistered) {
    EXPECT_TRUE(registry.Problems().empty()) << registry.Problems().front();
}

TEST_F(RegisterCoreTypesTest, ComponentsAreKnownByTheirGameNames) {
    // These strings are what content files write under "type", so renaming one breaks the content
    // that uses it. Components and assets are looked up separately, hence the other call for the
    // movement data.
    for (const char* name :
         {"GameManager", "PlayerController", "PlayerInteractableControl", "InputManager",
          "InputTouchSurface", "MovementController", "CameraFollow", "CameraShake", "TargetFollow",
          "RunnerBodyAnimation", "ObjectMovementController", "TileMovement", "UIRotate",
          "WallObstacle", "ObstacleController", "BoosterController", "HapticManager", "Haptic",
          "DamageNumberManager"}) {
        EXPECT_NE(registry.FindComponent(name), nullptr) << name;
    }
    EXPECT_NE(registry.FindAsset("GameData.MovementData"), nullptr);
}

TEST_F(RegisterCoreTypesTest, RunnerTemplateLoadsWithItsAuthoredFields) {
    // Leaves the final multiplier out on purpose, so that its default can be checked after
    // loading. Almost every other number is there to be compared or to fill a field.
    source.Set("data/movement.json", R"({"type": "GameData.MovementData",
        "movementSpeed": 9, "dragSens": 1.5, "movementNormalXlimit": [-2.5, 2.5],
        "movementFinalXlimit": [-4, 4], "movementStageXlimit": [-1, 1],
        "backMoveMultiply": -0.5, "boosterFastMultiply": 1.6, "boosterSlowMultiply": 0.6})");
    // A ref names an object by its id, not by its name. The rig's components point at "body",
    // which is defined further down in the text, so references can only be resolved once the whole
    // tree is known. With "component" the ref yields that component, and without it the game
    // object.
    source.Set("prefabs/runner.json", R"({"id": "rig", "name": "Runner",
        "components": [{"type": "MovementController",
            "forwardMovementObject": {"ref": "rig", "component": "Transform"},
            "horizontalMovementObject": {"ref": "body", "component": "Transform"},
            "movementData": {"asset": "data/movement.json"}, "clampSatate": "StageState"},
          {"type": "CameraFollow", "cameraFollowType": "ClampedFollow", "FollowObject": {"ref": "body"},
           "lerpTime": 4, "xPosOffset": 1.25}],
        "children": [{"id": "body", "name": "Body", "tag": "Player",
            "components": [{"type": "PlayerController", "fireRange": 12, "fireRate": 1.5,
                            "power": 2, "finalGameCamera": {"ref": "rig"}},
                           {"type": "ObjectMovementController", "moveSpeed": 3,
                            "positionTransforms": [{"ref": "rig", "component": "Transform"},
                                                   {"ref": "body", "component": "Transform"}]}]}]})");
    // Both texts must be in the source by now, since the template refers to the movement asset by
    // its path.
    platform::Prefab runner = library.LoadPrefab("prefabs/runner.json");
    ASSERT_TRUE(runner) << (library.Errors().empty() ? "" : library.Errors().front());
    platform::GameObject* rig = runner.Get();
    // Find goes by the object's name, "Body", whereas the refs above use the id "body".
    platform::GameObject* body = rig->transform()->Find("Body")->gameObject();

    auto* movement = rig->GetComponent<MovementController>();
    ASSERT_NE(movement, nullptr);
    // Compares pointers, so the reference must lead to this very rig's transform and not to an
    // equal copy.
    EXPECT_EQ(movement->forwardMovementObject.Get(), rig->transform());
    EXPECT_EQ(movement->horizontalMovementObject.Get(), body->transform());
    EXPECT_EQ(movement->clampSatate, MovementController::ClampSatate::StageState);
    ASSERT_TRUE(movement->movementData);
    EXPECT_FLOAT_EQ(movement->movementData->MovementSpeed(), 9);
    EXPECT_EQ(movement->movementData->MovementNormalXLimit(),
              (GameData::MovementData::XLimit{-2.5f, 2.5f}));
    // The authored value is negative and must come through with its sign.
    EXPECT_FLOAT_EQ(movement->movementData->BackMoveMultiply(), -0.5f);
    EXPECT_FLOAT_EQ(movement->movementData->FinalMultiply(), 1) << "unset fields keep defaults";

    auto* follow = rig->GetComponent<CameraFollow>();
    EXPECT_EQ(follow->cameraFollowType, CameraFollowType::ClampedFollow);
    // FollowObject was written without a component, so it is compared with the game object itself.
    EXPECT_EQ(follow->FollowObject.Get(), body);
    EXPECT_FLOAT_EQ(follow->xPosOffset, 1.25f);

    auto* player = body->GetComponent<PlayerController>();
    EXPECT_FLOAT_EQ(player->fireRange, 12);
    EXPECT_FLOAT_EQ(player->fireRate, 1.5f);
    EXPECT_EQ(player->finalGameCamera.Get(), rig);

    auto* sway = body->GetComponent<ObjectMovementController>();
    EXPECT_FLOAT_EQ(sway->moveSpeed, 3);
    // Not present in the JSON, so this is the component's own default, left alone while moveSpeed
    // next to it was set.
    EXPECT_FLOAT_EQ(sway->triggerMoveSpeed, 0.75f);
    // Index 1 is checked because the list must keep its written order: the rig first, then the
    // body.
    EXPECT_EQ(sway->positionTransforms[1].Get(), body->transform());
}

// A limit is a pair of minimum and maximum. Three numbers must make the whole load fail with a
// null asset, not be cut to the first two, and the error has to name the field so that the author
// can find it.
TEST_F(RegisterCoreTypesTest, LimitPairWithThreeValuesIsRejected) {
    source.Set("data/bad.json", R"({"type": "GameData.MovementData",
        "movementNormalXlimit": [-2, 0, 2]})");
    platform::LogCapture log;
    EXPECT_FALSE(library.LoadAsset<GameData::MovementData>("data/bad.json"));
    ASSERT_FALSE(library.Errors().empty());
    EXPECT_NE(library.Errors().front().find("movementNormalXlimit"), std::string::npos);
}

}  // namespace
