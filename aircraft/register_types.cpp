// The authored fields of the aircraft squad, named as in the code.
#include "aircraft/register_types.h"

#include <string>
#include <utility>
#include <vector>

#include "aircraft/air_craft_type.h"
#include "aircraft/aircraft_model_changer.h"
#include "aircraft/aircraft_types.h"
#include "aircraft/aircrafts_level_data.h"
#include "aircraft/damage_text_changer.h"
#include "aircraft/effect.h"
#include "aircraft/pist_model_changer.h"
#include "aircraft/pist_type.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_killer.h"
#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "aircraft/pool_package.h"
#include "aircraft/projectile_controller.h"
#include "aircraft/propeller_spin.h"
#include "aircraft/runway_controller.h"
#include "aircraft/self_destroy_after.h"
#include "aircraft/spawn_point_lerp.h"
#include "aircraft/state_controller.h"
#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "stats/stats.h"

namespace {

// Each quoted name is the text that content files use, and it is separate from the C++ enumerator.
// Renaming an enumerator leaves content working, while changing the quoted text breaks files that
// hold the old one. A new enumerator needs its own pair here before content can name it.
void RegisterEnums(platform::TypeRegistry& r) {
    r.Enum<AirCraftTypes>("AirCraftTypes", {{"Type1", AirCraftTypes::Type1},
                                            {"Type2", AirCraftTypes::Type2},
                                            {"Type3", AirCraftTypes::Type3},
                                            {"Type4", AirCraftTypes::Type4},
                                            {"Type5", AirCraftTypes::Type5},
                                            {"Type6", AirCraftTypes::Type6},
                                            {"Default", AirCraftTypes::Default}});
    // Unlike AirCraftTypes, this list has no Default entry, so content has to pick one of the six
    // types.
    r.Enum<PistTypes>("PistTypes", {{"Type1", PistTypes::Type1},
                                    {"Type2", PistTypes::Type2},
                                    {"Type3", PistTypes::Type3},
                                    {"Type4", PistTypes::Type4},
                                    {"Type5", PistTypes::Type5},
                                    {"Type6", PistTypes::Type6}});
}

void RegisterEntity(platform::TypeRegistry& r) {
    // The bounds apply to each level on its own and include both ends. They don't express any
    // order between level2 and level6.
    r.Asset<AirCraftsLevelData>("AirCraftsLevelData")
        .Field("level2", &AirCraftsLevelData::level2, platform::field::Range(1, 10000))
        .Field("level3", &AirCraftsLevelData::level3, platform::field::Range(1, 10000))
        .Field("level4", &AirCraftsLevelData::level4, platform::field::Range(1, 10000))
        .Field("level5", &AirCraftsLevelData::level5, platform::field::Range(1, 10000))
        .Field("level6", &AirCraftsLevelData::level6, platform::field::Range(1, 10000));
    r.Component<PlaneAirCraft>("PlaneAirCraft")
        .Field("stateController", &PlaneAirCraft::stateController)
        .Field("myCollider", &PlaneAirCraft::myCollider)
        .Field("airCraftModelChanger", &PlaneAirCraft::airCraftModelChanger)
        .Field("damageTextChanger", &PlaneAirCraft::damageTextChanger)
        .Field("hitEffect", &PlaneAirCraft::hitEffect)
        .Field("runwayController", &PlaneAirCraft::runwayController);
    r.Component<AirCraftModelChanger>("AirCraftModelChanger")
        .Field("models", &AirCraftModelChanger::models)
        .Field("airCraftsLevelData", &AirCraftModelChanger::airCraftsLevelData);
    // No range is given because a negative speed is valid and reverses the spin. At the default
    // 1440 degrees per second, a frame of 1/60 s turns the propeller 24 degrees.
    r.Component<PropellerSpin>("PropellerSpin")
        .Field("degreesPerSecond", &PropellerSpin::degreesPerSecond);
    // "type" names the component itself in content files, so the model's type is authored
    // as "airCraftType".
    r.Component<AirCraftType>("AirCraftType")
        .Field("airCraftType", &AirCraftType::type)
        .Field("trail", &AirCraftType::trail);
    r.Component<DamageTextChanger>("DamageTextChanger")
        .Field("dmgText", &DamageTextChanger::dmgText)
        .Field("dmgTextVert", &DamageTextChanger::dmgTextVert);
    r.Component<Effect>("Effect").Field("particle", &Effect::particle);
    // The value goes to the engine's Park on each enable, so the upper bound lets an effect stay
    // for at most ten minutes.
    r.Component<SelfDestroyAfter>("SelfDestroyAfter")
        .Field("seconds", &SelfDestroyAfter::seconds, platform::field::Range(0, 600));
    // This name carries the namespace path, unlike the bare names around it, and content must
    // spell it in full. No fields are registered, so the states keep the values set in code, such
    // as the spawn pop's scale of 1.5.
    r.Component<Dev::Scripts::States::AirCraftStates::StateController>(
        "Dev.Scripts.States.AirCraftStates.StateController");
}

void RegisterRunway(platform::TypeRegistry& r) {
    // speed is a duration in seconds, so a larger value gives a slower take-off. points and tween
    // are left out because they are run-time state: the start step fills points from
    // pointTransforms, whose order is therefore the order of the path.
    r.Component<RunwayController>("RunwayController")
        .Field("speed", &RunwayController::speed)
        .Field("pathType", &RunwayController::pathType)
        .Field("easeType", &RunwayController::easeType)
        .Field("pointTransforms", &RunwayController::pointTransforms);
    r.Component<PistType>("PistType").Field("pistType", &PistType::pistType);
    // changeSeconds starts at 0.05 so that the change always has some length, while a punch or
    // burst count of 0 is allowed.
    r.Component<PistModelChanger>("PistModelChanger")
        .Field("pistModelsList", &PistModelChanger::pistModelsList)
        .Field("stats", &PistModelChanger::stats)
        .Field("changePunch", &PistModelChanger::changePunch, platform::field::Range(0, 2))
        .Field("changeSeconds", &PistModelChanger::changeSeconds, platform::field::Range(0.05f, 3))
        .Field("changeBurst", &PistModelChanger::changeBurst)
        .Field("changeBurstCount", &PistModelChanger::changeBurstCount,
               platform::field::Range(0, 300));
    // The follow rate is a constant in the class and can't be authored. At 20 per second, a frame
    // of 1/60 s closes a third of the sideways gap to connectedNode.
    r.Component<SpawnPointLerp>("SpawnPointLerp")
        .Field("connectedNode", &SpawnPointLerp::connectedNode);
}

void RegisterSquadAndPools(platform::TypeRegistry& r) {
    // Only set-up values are authored; the queue, powerIndex, isShootStart and the launch rate are
    // run-time state. planesSpawnLocations and airCraftPowers are fixed arrays of four indexed by
    // slot, with the front slot at 0, so their order in content matters. swapAirCraftSpeed is a
    // duration in seconds, and a larger value makes the swap slower.
    r.Component<PlayerAirCraftController>("PlayerAirCraftController")
        .Field("runwayController", &PlayerAirCraftController::runwayController)
        .Field("runwayModel", &PlayerAirCraftController::runwayModel)
        .Field("planesSpawnLocations", &PlayerAirCraftController::planesSpawnLocations)
        .Field("airCraftPowers", &PlayerAirCraftController::airCraftPowers)
        .Field("swapAirCraftSpeed", &PlayerAirCraftController::swapAirCraftSpeed)
        .Field("swapSwingOutX", &PlayerAirCraftController::swapSwingOutX)
        .Field("swapBehindSlot", &PlayerAirCraftController::swapBehindSlot);
    // Besides its bounds, count carries a cost of kObjectBytes, so raising the limit of 1000 also
    // raises the largest cost this field can stand for.
    r.Component<PlanePool>("PlanePool")
        .Field("count", &PlanePool::count,
               platform::field::Range(0, 1000).Costs(platform::field::kObjectBytes))
        .Field("objectToPool", &PlanePool::objectToPool)
        .Field("explosionCopies", &PlanePool::explosionCopies);
    r.Component<PlaneKiller>("PlaneKiller");
    // A preload of 0 is valid, since Spawn makes a new copy when none is idle.
    r.Component<SpawnPool>("SpawnPool")
        .Field("prefab", &SpawnPool::prefab)
        .Field("preload", &SpawnPool::preload);
    // Only speed is authored. startPos and distance belong to a single flight, and power starts at
    // 1 until SetPower changes it.
    r.Component<ProjectileController>("ProjectileController")
        .Field("speed", &ProjectileController::speed);
}

}  // namespace

// The enums are registered ahead of the components, so their names are already known when fields
// are added. Keep that order when adding a type.
void RegisterAircraftTypes(platform::TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterEntity(registry);
    RegisterRunway(registry);
    RegisterSquadAndPools(registry);
}
