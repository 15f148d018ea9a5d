// Every folder's type registration, in dependency order (engine layer first). A game folder
// that authors components adds its Register<Folder>Types call here.
#include "app/register_all_types.h"

#include "aircraft/register_aircraft_types.h"
#include "app/showcase_driver.h"
#include "core/register_core_types.h"
#include "economy/damage_number_registration.h"
#include "economy/register_economy_model_types.h"
#include "persistence/register_persistence_types.h"
#include "platform/registry.h"
#include "shell/haptic_registration.h"
#include "shell/register_level_flow_types.h"
#include "stats/register_stats_types.h"
#include "track/obstacle_registration.h"

namespace wingrun {

namespace {
// The app's own authored type: the driver of the showcase scene.
void RegisterAppTypes(platform::TypeRegistry& r) {
    // Each enumerator is paired by hand with its text name. A value added to ShowcaseEffect stays
    // unregistered until it gets a pair here, and renaming the C++ enumerator leaves the
    // registered string as it was.
    r.Enum<ShowcaseEffect>("ShowcaseEffect", {{"FlagCutoff", ShowcaseEffect::FlagCutoff},
                                              {"CarpetRoll", ShowcaseEffect::CarpetRoll},
                                              {"TextureScroll", ShowcaseEffect::TextureScroll},
                                              {"Orbit", ShowcaseEffect::Orbit}});
    // Fields are registered as a string plus a member pointer, so the string can stay fixed while
    // the C++ member is renamed. The effect field uses the enum registered just above.
    r.Component<ShowcaseDriver>("ShowcaseDriver")
        .Field("effect", &ShowcaseDriver::effect)
        .Field("speed", &ShowcaseDriver::speed)
        .Field("low", &ShowcaseDriver::low)
        .Field("high", &ShowcaseDriver::high)
        .Field("radius", &ShowcaseDriver::radius)
        .Field("phase", &ShowcaseDriver::phase);
}
}  // namespace

// The calls share the caller's one registry, so the types add up in it. Platform types go in
// first, ahead of the game types; keep that order when adding a folder's call.
void RegisterAllTypes(platform::TypeRegistry& registry) {
    platform::RegisterPlatformTypes(registry);
    RegisterAppTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterStatsTypes(registry);
    RegisterEconomyModelTypes(registry);
    RegisterDamageNumberTypes(registry);
    RegisterHapticTypes(registry);
    RegisterLevelFlowTypes(registry);
    RegisterCoreTypes(registry);
    RegisterTrackObstacleTypes(registry);
    RegisterAircraftTypes(registry);
}

}  // namespace wingrun
