// The app's own authored type, and every folder's registration in dependency order (engine
// layer first). Each folder registers its own types in its register_types.cpp; a new game
// folder adds its Register<Folder>Types call here.
#include "app/register_types.h"

#include "aircraft/register_types.h"
#include "app/balance_assets.h"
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
// The typical-player bot's knobs and the balance check's targets (content/data/balance/).
void RegisterBalanceTypes(platform::TypeRegistry& r) {
    using platform::field::Entries;
    using platform::field::Range;
    // Each Field call ties an authored name, the string, to a C++ member. The two are independent:
    // the member can be renamed freely, but a changed string changes what the content has to say.
    // The share is a fraction from 0 to 1, while the multiplier may reach 100.
    r.Struct<TypicalPlayer::ClaimChoice>("TypicalPlayer.ClaimChoice")
        .Field("multiplier", &TypicalPlayer::ClaimChoice::multiplier, Range(0, 100))
        .Field("share", &TypicalPlayer::ClaimChoice::share, Range(0, 1));
    // The claims list needs at least one entry, while preferredUpgrades may be empty. The range of
    // noiseSeconds starts at 0.1 rather than 0, unlike that of reactionSeconds and claimPatience,
    // so a zero there is out of range.
    r.Asset<TypicalPlayer>("TypicalPlayer")
        .Field("reactionSeconds", &TypicalPlayer::reactionSeconds, Range(0, 2))
        .Field("aimNoise", &TypicalPlayer::aimNoise, Range(0, 10))
        .Field("missShare", &TypicalPlayer::missShare, Range(0, 1))
        .Field("noiseSeconds", &TypicalPlayer::noiseSeconds, Range(0.1, 30))
        .Field("claims", &TypicalPlayer::claims, Entries(1, 16))
        .Field("claimPatience", &TypicalPlayer::claimPatience, Range(0, 30))
        .Field("purchasesPerScreen", &TypicalPlayer::purchasesPerScreen, Range(0, 10))
        .Field("preferredUpgrades", &TypicalPlayer::preferredUpgrades, Entries(0, 16));
    using Targets = BalanceTargets;
    // The alias Targets is a C++ shorthand only; the registered names spell out BalanceTargets,
    // and the dotted prefix marks which type the struct belongs to. Both ends of a span share the
    // 1 to 1000 range that levels has below.
    r.Struct<Targets::LevelSpan>("BalanceTargets.LevelSpan")
        .Field("first", &Targets::LevelSpan::first, Range(1, 1000))
        .Field("last", &Targets::LevelSpan::last, Range(1, 1000));
    r.Struct<Targets::Uncounted>("BalanceTargets.Uncounted")
        .Field("target", &Targets::Uncounted::target)
        .Field("reason", &Targets::Uncounted::reason);
    // The seeds carry two bounds: Entries limits the list to between 1 and 16 items, Range limits
    // each seed to between 0 and 1e9. The upper limit of the two levelSeconds fields, 3600, is one
    // hour. An empty uncounted list is allowed, an empty upgrades list is not.
    r.Asset<Targets>("BalanceTargets")
        .Field("levels", &Targets::levels, Range(1, 1000))
        .Field("seeds", &Targets::seeds, Entries(1, 16), Range(0, 1e9))
        .Field("difficultyEarly", &Targets::difficultyEarly)
        .Field("difficultyLate", &Targets::difficultyLate)
        .Field("difficultyDrop", &Targets::difficultyDrop, Range(0, 100))
        .Field("upgradeSpan", &Targets::upgradeSpan)
        .Field("upgradeLift", &Targets::upgradeLift, Range(0, 100))
        .Field("upgrades", &Targets::upgrades, Entries(1, 16))
        .Field("raisedBy", &Targets::raisedBy, Range(1, 1000))
        .Field("raisedSpan", &Targets::raisedSpan)
        .Field("raisedChange", &Targets::raisedChange, Range(0, 10))
        .Field("skillSpan", &Targets::skillSpan)
        .Field("carelessShare", &Targets::carelessShare, Range(0, 10))
        .Field("firstPurchase", &Targets::firstPurchase)
        .Field("purchasesLow", &Targets::purchasesLow, Range(0, 100))
        .Field("purchasesHigh", &Targets::purchasesHigh, Range(0, 100))
        .Field("claimShare", &Targets::claimShare, Range(0, 1))
        .Field("levelSecondsLow", &Targets::levelSecondsLow, Range(0, 3600))
        .Field("levelSecondsHigh", &Targets::levelSecondsHigh, Range(0, 3600))
        .Field("uncounted", &Targets::uncounted, Entries(0, 32));
}

// The app's own authored types: the driver of the showcase scene and the hot reload's note.
void RegisterAppTypes(platform::TypeRegistry& r) {
    // The balance types belong to the app's own step, so RegisterAllTypes needs no separate call
    // for them.
    RegisterBalanceTypes(r);
    // Pairs the authored spelling of each effect with its value. An effect added to the enum needs
    // a pair here too before content can name it.
    r.Enum<ShowcaseEffect>("ShowcaseEffect", {{"FlagCutoff", ShowcaseEffect::FlagCutoff},
                                              {"CarpetRoll", ShowcaseEffect::CarpetRoll},
                                              {"TextureScroll", ShowcaseEffect::TextureScroll},
                                              {"Orbit", ShowcaseEffect::Orbit}});
    // Only the radius is bounded; speed, low, high and phase carry no range here.
    r.Component<ShowcaseDriver>("ShowcaseDriver")
        .Field("effect", &ShowcaseDriver::effect)
        .Field("speed", &ShowcaseDriver::speed)
        .Field("low", &ShowcaseDriver::low)
        .Field("high", &ShowcaseDriver::high)
        .Field("radius", &ShowcaseDriver::radius, platform::field::Range(0, 100))
        .Field("phase", &ShowcaseDriver::phase);
    // The lower limit of half a second matters because Show passes this value on as the delay
    // before the toast is destroyed: at zero the note would be gone before it could be read.
    r.Component<ReloadToast>("ReloadToast")
        .Field("label", &ReloadToast::label)
        .Field("seconds", &ReloadToast::seconds, platform::field::Range(0.5, 30));
}
}  // namespace

// The order is kept by hand, as nothing here sorts the calls: a new folder's call goes after those
// of the folders whose types it builds on. All calls fill the one registry passed in.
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
