// Registration of the squad's authored types: every type the content names is known with its
// fields, and nothing it uses is left unregistered.
#include "aircraft/register_types.h"

#include <gtest/gtest.h>

#include "aircraft/plane_pool.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"

namespace {

// Fills an empty registry with the platform's types and then the aircraft types, and looks up by
// name what authored content refers to. Components and assets are kept apart and have their own
// lookups, and the registry's own list of problems is read last, when both registrations are in.
TEST(RegisterAircraftTypesTest, EveryAuthoredTypeIsKnownWithItsFields) {
    platform::TypeRegistry registry;
    platform::RegisterPlatformTypes(registry);
    RegisterAircraftTypes(registry);
    // A row names one field, so a type with two fields to check has two rows.
    const struct {
        const char* type;
        const char* field;
    } expected[] = {
        {"PlaneAirCraft", "myCollider"},
        {"AirCraftModelChanger", "airCraftsLevelData"},
        {"AirCraftType", "trail"},
        {"AirCraftType", "airCraftType"},
        {"DamageTextChanger", "dmgTextVert"},
        {"Effect", "particle"},
        {"RunwayController", "pointTransforms"},
        {"PistModelChanger", "pistModelsList"},
        {"PistType", "pistType"},
        {"SpawnPointLerp", "connectedNode"},
        {"PlayerAirCraftController", "planesSpawnLocations"},
        {"PlanePool", "objectToPool"},
        {"PlanePool", "explosionCopies"},
        {"SpawnPool", "prefab"},
        {"ProjectileController", "speed"},
        {"SelfDestroyAfter", "seconds"},
        {"PropellerSpin", "degreesPerSecond"},
    };
    for (const auto& e : expected) {
        const auto* type = registry.FindComponent(e.type);
        // A missing type ends the test here, before the null pointer is used; a missing field is
        // reported and the loop goes on.
        ASSERT_NE(type, nullptr) << e.type;
        EXPECT_NE(type->FindField(e.field), nullptr) << e.type << "." << e.field;
    }
    EXPECT_NE(registry.FindComponent("Dev.Scripts.States.AirCraftStates.StateController"), nullptr);
    EXPECT_NE(registry.FindComponent("PlaneKiller"), nullptr);
    const auto* data = registry.FindAsset("AirCraftsLevelData");
    ASSERT_NE(data, nullptr);
    for (const char* f : {"level2", "level3", "level4", "level5", "level6"}) {
        EXPECT_NE(data->FindField(f), nullptr) << f;
    }
    // The lookup is used without a null check because the PlanePool rows above have already
    // asserted that the type exists.
    EXPECT_EQ(registry.FindComponent("PlanePool")->executionOrder, PlanePool::kExecutionOrder);
    // Turns each problem into a failure of its own, with its text.
    for (const std::string& problem : registry.Problems()) ADD_FAILURE() << problem;
}

}  // namespace
