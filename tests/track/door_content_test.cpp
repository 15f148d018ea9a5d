// The authored doors: a pair of neighbours (one fire rate, one fire range, one red, one green)
// that fills the track and flashes under fire, a door behind a pile of rocks that aircraft can
// clear, and a door that sways across the track once the run starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/object_movement_controller.h"
#include "tests/track/door_scene.h"
#include "track/door_obstacles_controller.h"
#include "track/door_type1_controller.h"
#include "track/hit_flash.h"

namespace door_test {
namespace {

using Door = DoorType1Controller;

// Loads authored door prefabs, checks how their parts are wired and then plays them in the built
// scene. Each test places a copy through `TrackContent` and runs a frame so the start steps are
// done before it reads anything. `Doors` gathers the door components and `ExpectWholeDoor` checks
// the references of one door, after which aircraft hits, the runner or the game start event drive
// it. The managers, aircraft pool and runner come from `DoorSceneTest`, which builds them before
// each test and parks the runner far from the doors.
class DoorContent : public DoorSceneTest {
protected:
    std::vector<Door*> Doors(GameObject* root) const {
        return root->GetComponentsInChildren<Door>(true);
    }
    // Every authored part of a door lies inside the door's own tree.
    static void ExpectWholeDoor(const Door& door) {
        const platform::Transform* self = door.transform();
        // Rejects a null reference as well as one that points outside this copy, such as a part of
        // another door.
        const auto inside = [self](const platform::Component* c) {
            return c != nullptr && c->transform()->IsChildOf(self);
        };
        auto* box = door.GetComponent<platform::BoxCollider>();
        // A failed ASSERT in this helper ends the helper alone; the calling test carries on with
        // its own checks.
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_TRUE(door.doorCanvas && door.doorCanvas->transform()->IsChildOf(self));
        EXPECT_TRUE(inside(door.headerText.Get()));
        EXPECT_TRUE(inside(door.mainValueText.Get()));
        EXPECT_TRUE(inside(door.multiplyText.Get()));
        EXPECT_TRUE(inside(door.particleData.particleMain.Get()));
        ASSERT_FALSE(door.doorMeshDatas.empty());
        for (const Door::DoorMeshData& mesh : door.doorMeshDatas) {
            EXPECT_TRUE(inside(mesh.doorMesh.Get()));
            // A set drops duplicates, so two slots sharing a material would give a size of 3. A
            // single null would still count as one distinct entry, hence the separate check for
            // it.
            const std::set<const platform::Material*> four{
                mesh.greenRangeMaterial.get(), mesh.greenRateMaterial.get(),
                mesh.redRangeMaterial.get(), mesh.redRateMaterial.get()};
            EXPECT_EQ(four.size(), 4u) << "a material for each colour and property";
            EXPECT_EQ(four.count(nullptr), 0u);
        }
    }

    // `engine` belongs to the base class, so it exists before this member is built from it and is
    // destroyed after it.
    TrackContent content{engine};
};

TEST_F(DoorContent, ThePairIsTwoNeighboursOneRateOneRangeOneRedOneGreenAcrossTheTrack) {
    GameObject* pair = content.Place("prefabs/track/door_pair.json", {0, 0, 10});
    ASSERT_NE(pair, nullptr);
    engine.RunFrame();
    const std::vector<Door*> doors = Doors(pair);
    ASSERT_EQ(doors.size(), 2u);
    Door* a = doors[0];
    Door* b = doors[1];
    EXPECT_NE(a->doorType, b->doorType);
    // Compares the signs, with zero counted as green: values 0 and -5 make a valid pair, 10 and 0
    // do not.
    EXPECT_NE(a->mainValue >= 0, b->mainValue >= 0);
    EXPECT_EQ(a->NeighbourDoor(), b);
    EXPECT_EQ(b->NeighbourDoor(), a);
    for (Door* door : doors) {
        SCOPED_TRACE(door->gameObject()->name());
        ExpectWholeDoor(*door);
        EXPECT_GE(door->mainValue, -20);
        EXPECT_LE(door->mainValue, 15);
        EXPECT_EQ(door->multiplyValue, 1);
        EXPECT_FALSE(door->firstStageIsOpen);
        // World bounds of the trigger, which must stay within 4 units either side of the track's
        // centre line.
        const platform::Bounds box = door->GetComponent<platform::BoxCollider>()->bounds();
        EXPECT_GE(box.min().x, -4);
        EXPECT_LE(box.max().x, 4);
        // The sign of the value picks the colour and the door type picks the property. A fire
        // range door at -10, for example, must show `redRangeMaterial`.
        const bool green = door->mainValue >= 0;
        const auto& shown = door->doorMeshDatas[0].doorMesh->sharedMaterial;
        const auto& expected = door->doorType == DoorType::FireRange
                                   ? (green ? door->doorMeshDatas[0].greenRangeMaterial
                                            : door->doorMeshDatas[0].redRangeMaterial)
                                   : (green ? door->doorMeshDatas[0].greenRateMaterial
                                            : door->doorMeshDatas[0].redRateMaterial);
        // Compares names and not pointers, so a pane showing its own copy of the material passes
        // if the name is kept.
        EXPECT_EQ(shown->name, expected->name);
    }

    // Either door may be the green one, so the roles are read from the values and not from the
    // order in the prefab.
    Door* green = a->mainValue >= 0 ? a : b;
    Door* red = green == a ? b : a;
    // The runner goes one unit outward from the green door's centre, away from its neighbour, so
    // the contact is with the green door: from x = 2 it would go to 3, from -2 to -3.
    RunnerTo(green->transform()->position() +
             Vec3(green->transform()->position().x > 0 ? 1 : -1, 0, 0));
    EXPECT_FALSE(green->isDoorOpen);
    EXPECT_FALSE(red->isDoorOpen) << "the other door greys out";
    // The reward must land on the player property that matches the door's type.
    EXPECT_GT(green->doorType == DoorType::FireRange ? player->fireRange : player->fireRate, 0);
}

TEST_F(DoorContent, TheRockDoorStandsBehindKinematicRocksThatAircraftCanClear) {
    GameObject* root = content.Place("prefabs/track/door_rock.json", {0, 0, 10});
    ASSERT_NE(root, nullptr);
    engine.RunFrame();
    const std::vector<Door*> doors = Doors(root);
    ASSERT_EQ(doors.size(), 1u);
    Door* door = doors[0];
    ExpectWholeDoor(*door);
    EXPECT_TRUE(door->firstStageIsOpen);
    // Accepts 25 to 35, which leaves room for tuning the content.
    EXPECT_NEAR(door->firstStateValue, 30, 5);
    // The label stays hidden while the rocks stand. The check after the hit expects it to be
    // shown.
    EXPECT_FALSE(door->doorCanvas->activeSelf());
    DoorObstaclesController* rocks = door->doorObstaclesController.Get();
    ASSERT_NE(rocks, nullptr);
    EXPECT_TRUE(rocks->transform()->IsChildOf(door->transform())) << "the copy's own rocks";
    EXPECT_TRUE(rocks->gameObject()->activeInHierarchy());
    ASSERT_GE(rocks->firstCount, 4);
    // Each rock needs a kinematic body, so that physics does not move it while it waits, and a
    // mesh collider. Its transform must hang under this copy's pile.
    for (const auto& rock : rocks->doorObstacle) {
        ASSERT_TRUE(rock);
        auto* body = rock->gameObject()->GetComponent<platform::Rigidbody>();
        auto* collider = rock->gameObject()->GetComponent<platform::MeshCollider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_TRUE(rock->IsChildOf(rocks->transform()));
    }

    // Read before the hit, as the stage is used up by it. One aircraft with exactly this damage
    // must be enough to end the stage.
    const float health = door->firstStateValue;
    HitAt(door->transform()->position(), health);
    EXPECT_FALSE(door->firstStageIsOpen);
    EXPECT_TRUE(door->doorCanvas->activeSelf());
    // The whole pile is thrown, leaving no rock behind.
    EXPECT_EQ(rocks->throwCount, rocks->firstCount);
}

// The hit that turns a red door green flashes it: the pane goes bright for a tenth of a second
// and then shows the plain green, neither the red it had nor the flash.
TEST_F(DoorContent, AHitFlashesTheDoorWhichThenShowsTheColourItTurnedTo) {
    GameObject* pair = content.Place("prefabs/track/door_pair.json", {0, 0, 10});
    ASSERT_NE(pair, nullptr);
    engine.RunFrame();
    const std::vector<Door*> doors = Doors(pair);
    ASSERT_EQ(doors.size(), 2u);
    Door* red = doors[0]->mainValue < 0 ? doors[0] : doors[1];
    // If the first door is not red the second was taken unchecked, so this confirms that the pair
    // really has a red one.
    ASSERT_LT(red->mainValue, 0);
    auto* flash = red->GetComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    // A reference, so the later reads of `sharedMaterial` see what the pane shows at that moment.
    const Door::DoorMeshData& pane = red->doorMeshDatas[0];
    const auto& green =
        red->doorType == DoorType::FireRange ? pane.greenRangeMaterial : pane.greenRateMaterial;
    // The damage is the shortfall plus 40: a door at -15 gets an aircraft of 55. That is meant to
    // carry it well past zero, and the next assertion confirms it.
    HitAt(red->transform()->position(), 40 - red->mainValue);
    ASSERT_GE(red->mainValue, 0);
    EXPECT_TRUE(flash->IsFlashing());
    // `HitAt` has already run two frames, so the flash must outlast them. Bright means over one
    // and a half times the plain green channel: above 0.9 for a green of 0.6.
    EXPECT_GT(pane.doorMesh->sharedMaterial->color().g, green->color().g * 1.5f);
    engine.RunSeconds(0.15);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_EQ(pane.doorMesh->sharedMaterial->color(), green->color());
}

TEST_F(DoorContent, TheSwayingDoorSwaysOnceTheRunStarts) {
    GameObject* root = content.Place("prefabs/track/door_swaying.json", {0, 0, 10});
    ASSERT_NE(root, nullptr);
    engine.RunFrame();
    const std::vector<Door*> doors = Doors(root);
    ASSERT_EQ(doors.size(), 1u);
    Door* door = doors[0];
    ExpectWholeDoor(*door);
    auto* mover = door->GetComponent<ObjectMovementController>();
    ASSERT_NE(mover, nullptr);
    const float startX = door->transform()->position().x;
    engine.RunSeconds(0.5);
    // Exact equality is right here because the door must not have moved at all.
    EXPECT_EQ(door->transform()->position().x, startX) << "still before the run";
    // The event is static. `DoorScene` resets the event registry when it is destroyed, so this
    // door's listener does not reach the next test.
    GameManager::OnGameStart.Invoke(true);
    float lowest = startX;
    float highest = startX;
    // The extremes start at the initial position and are updated after each frame, so a brief
    // overshoot is caught as well as the final position.
    for (int i = 0; i < 360; ++i) {
        engine.RunFrame();
        lowest = std::min(lowest, door->transform()->position().x);
        highest = std::max(highest, door->transform()->position().x);
    }
    // The sway must pass 1.5 on both sides, so a door that drifts one way fails, while the limits
    // below cap the centre at 2.2 either way.
    EXPECT_LT(lowest, -1.5f);
    EXPECT_GT(highest, 1.5f);
    EXPECT_GE(lowest, -2.2f) << "the door's edge stays on the track";
    EXPECT_LE(highest, 2.2f);
}

}  // namespace
}  // namespace door_test
