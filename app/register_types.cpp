// The app's own authored type, and every folder's registration in dependency order (engine
// layer first). Each folder registers its own types in its register_types.cpp; a new game
// folder adds its Register<Folder>Types call here.
#include "app/register_types.h"

#include "aircraft/register_types.h"
#include "app/reload_toast.h"
#include "app/showcase_driver.h"
#include "core/register_types.h"
#include "devtools/register_types.h"
#include "economy/register_types.h"
#include "endgame/register_types.h"
#include "hints/register_types.h"
#include "offers/register_types.h"
#include "persistence/register_types.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"
#include "platform/ui/ui_graphic.h"
#include "shell/register_types.h"
#include "sound/register_types.h"
#include "stats/register_types.h"
#include "track/register_types.h"

namespace wingrun {

namespace {
// The app's own authored types: the driver of the showcase scene and the hot reload's note.
void RegisterAppTypes(platform::TypeRegistry& r) {
    r.Enum<ShowcaseEffect>("ShowcaseEffect", {{"FlagCutoff", ShowcaseEffect::FlagCutoff},
                                              {"CarpetRoll", ShowcaseEffect::CarpetRoll},
                                              {"TextureScroll", ShowcaseEffect::TextureScroll},
                                              {"Orbit", ShowcaseEffect::Orbit}});
    r.Component<ShowcaseDriver>("ShowcaseDriver")
        .Field("effect", &ShowcaseDriver::effect)
        .Field("speed", &ShowcaseDriver::speed)
        .Field("low", &ShowcaseDriver::low)
        .Field("high", &ShowcaseDriver::high)
        .Field("radius", &ShowcaseDriver::radius, platform::field::Range(0, 100))
        .Field("phase", &ShowcaseDriver::phase);
    r.Component<ReloadToast>("ReloadToast")
        .Field("label", &ReloadToast::label)
        .Field("seconds", &ReloadToast::seconds, platform::field::Range(0.5, 30));
}
}  // namespace

void RegisterAllTypes(platform::TypeRegistry& registry) {
    platform::RegisterPlatformTypes(registry);
    RegisterAppTypes(registry);
    RegisterPersistenceTypes(registry);
    RegisterStatsTypes(registry);
    RegisterShellTypes(registry);
    RegisterCoreTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterTrackTypes(registry);
    RegisterAircraftTypes(registry);
    RegisterEndgameTypes(registry);
    RegisterOffersTypes(registry);
    RegisterDevtoolsTypes(registry);
    RegisterSoundTypes(registry);
    RegisterHintsTypes(registry);
}

}  // namespace wingrun
