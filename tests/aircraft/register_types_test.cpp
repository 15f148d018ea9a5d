// Registration of the squad's authored types: nothing a registered field uses is left
// unregistered, the pool keeps its execution order, and a squad controller authored with every
// field of its own loads with those values (the authored prefabs are loaded by
// aircraft_content_test).
#include "aircraft/register_types.h"

#include <gtest/gtest.h>

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/frame/register_types.h"
#include "tests/fixtures/memory_content.h"

namespace {

class RegisterAircraftTypesTest : public ::testing::Test, public MemoryContent {
protected:
    RegisterAircraftTypesTest() {
        platform::RegisterPlatformTypes(registry);
        RegisterAircraftTypes(registry);
    }
};

TEST_F(RegisterAircraftTypesTest, RegistrationIsCompleteAndThePoolKeepsItsOrder) {
    for (const std::string& problem : registry.Problems()) ADD_FAILURE() << problem;
    ASSERT_NE(registry.FindComponent("PlanePool"), nullptr);
    EXPECT_EQ(registry.FindComponent("PlanePool")->executionOrder, PlanePool::kExecutionOrder);
}

TEST_F(RegisterAircraftTypesTest, AnAuthoredSquadControllerLoadsWithItsValues) {
    source.Set("prefabs/squad.json", R"({"name": "Squad", "components": [{
        "type": "PlayerAirCraftController", "airCraftPowers": [1, 2, 3, 4],
        "swapAirCraftSpeed": 0.75, "swapSwingOutX": 2,
        "swapBehindSlot": [[2, 0, -2], [0, 0, -3]]}]})");
    const platform::Prefab squad = library.LoadPrefab("prefabs/squad.json");
    for (const std::string& e : library.Errors()) ADD_FAILURE() << e;
    ASSERT_TRUE(squad);
    const auto* controller = squad.Get()->GetComponent<PlayerAirCraftController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->airCraftPowers, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(controller->swapAirCraftSpeed, 0.75f);
    EXPECT_FLOAT_EQ(controller->swapSwingOutX, 2);
    EXPECT_EQ(controller->swapBehindSlot[1], platform::Vec3(0, 0, -3));
}

}  // namespace
