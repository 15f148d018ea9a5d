// The authored fields of the offers folder's types, named as in the code: the offer kinds and
// record, the record's manager, the scheduler and signifier, the rewards and the advertisement
// manager, and the offer pop-up with its content panels.
#include "offers/register_types.h"

#include "economy/panel_behaviour.h"
#include "offers/base_panel_updater.h"
#include "offers/pop_up_type_data.h"
#include "offers/reward_controller.h"
#include "offers/reward_ui_manager.h"
#include "offers/rewarded_ad_manager.h"
#include "offers/rewarded_counter_manager.h"
#include "offers/rewarded_data.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "offers/sponsor_card.h"
#include "offers/upgrade_cloud_level_panel_controller.h"
#include "offers/upgrade_gloves_panel_controller.h"
#include "platform/content/registry.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace {

using namespace General::Managers::RewardedScripts;

// Registers what describes an offer: the two enumerations, the asset of a kind, the scene's list
// entry and the upgrade record with its manager. The enumerations precede the asset whose fields
// use them.
void RegisterOfferData(platform::TypeRegistry& r) {
    // Content refers to a kind by these strings, while the code uses the enumerators. A new
    // PopUpPropType value needs an entry here before content can name it.
    r.Enum<PopUpPropType>("General.Managers.RewardedScripts.PopUpPropType",
                          {{"DualShot", PopUpPropType::DualShot},
                           {"LargerSomethings", PopUpPropType::LargerSomethings},
                           {"UpgradeCloudLevel", PopUpPropType::UpgradeCloudLevel},
                           {"UpgradeGloves", PopUpPropType::UpgradeGloves}});
    // Names the two moments an offer can be tied to; PopUpTypeData starts out as OnStart when the
    // asset does not say otherwise.
    r.Enum<RewardedTimeType>(
        "General.Managers.RewardedScripts.RewardedTimeType",
        {{"OnStart", RewardedTimeType::OnStart}, {"OnFinished", RewardedTimeType::OnFinished}});
    // The field strings repeat the members' spelling, firsTimeShowLevelNumber included, and must
    // stay as content has them. Level numbers are authored from 1, although the member itself
    // starts at 0. For maxUpgradeCount the range has to include 0, because IsMax reads 0 as
    // exhausted. A showedCountSilBunu value can be authored, but ShowedCount returns 0 regardless
    // of it.
    r.Asset<PopUpTypeData>("General.Managers.RewardedScripts.PopUpTypeData")
        .Field("popUpPropType", &PopUpTypeData::popUpPropType)
        .Field("firsTimeShowLevelNumber", &PopUpTypeData::firsTimeShowLevelNumber,
               platform::field::Range(1, 100000))
        .Field("showRate", &PopUpTypeData::showRate, platform::field::Range(1, 1000))
        .Field("showedCountSilBunu", &PopUpTypeData::showedCountSilBunu,
               platform::field::Range(0, 1000000))
        .Field("maxUpgradeCount", &PopUpTypeData::maxUpgradeCount, platform::field::Range(0, 100))
        .Field("isRequiredLevel", &PopUpTypeData::isRequiredLevel)
        .Field("rewardedTimeType", &PopUpTypeData::rewardedTimeType);
    // The entry holds a shared pointer and not a copy, so a change such as SetShowedCount made
    // through one entry is seen by each holder of the same asset. An entry without an asset stays
    // null and has to be checked before use.
    r.Struct<PopUpProps>("General.Managers.RewardedScripts.PopUpProps")
        .Field("PopUpTypeData", &PopUpProps::PopUpTypeData);
    // Of these indices cloudLevelIndex alone carries a range, 0 to 100; the others are registered
    // without a limit, so code that indexes an array with them has to check the bounds itself.
    r.Struct<RewardedData>("General.Managers.RewardedScripts.RewardedData")
        .Field("machineIndex", &RewardedData::machineIndex)
        .Field("endGameGunIndex", &RewardedData::endGameGunIndex)
        .Field("largerPoolIndex", &RewardedData::largerPoolIndex)
        .Field("glovesIndex", &RewardedData::glovesIndex)
        .Field("cloudLevelIndex", &RewardedData::cloudLevelIndex, platform::field::Range(0, 100))
        .Field("vacuumParticleIndex", &RewardedData::vacuumParticleIndex)
        .Field("upgradeVacuumMachineIndex", &RewardedData::upgradeVacuumMachineIndex)
        .Field("version", &RewardedData::version);
    // The record is authored as part of the manager, through the RewardedData structure registered
    // just above.
    r.Component<RewardedDataManager>("General.Managers.RewardedScripts.RewardedDataManager")
        .Field("firstRewardedData", &RewardedDataManager::firstRewardedData);
}

// Registers the components that carry an offer from its timing to its reward: the scheduler, the
// signifier that holds the pop-up, the reward controller, and the advertisement manager with its
// sponsor card.
void RegisterOfferFlow(platform::TypeRegistry& r) {
    // A wait of 0 is allowed, so an offer need not be delayed; 60 is the upper limit for authored
    // values.
    r.Component<RewardedCounterManager>("General.Managers.RewardedScripts.RewardedCounterManager")
        .Field("canShowRw", &RewardedCounterManager::canShowRw)
        .Field("startWaitDuration", &RewardedCounterManager::startWaitDuration,
               platform::field::Range(0, 60))
        .Field("startTouchShield", &RewardedCounterManager::startTouchShield);
    // Method registers a member function by name next to the fields. If content refers to
    // HidePopUp, the string has to stay the same even when the function is renamed.
    r.Component<RewardedSignifierManager>(
         "General.Managers.RewardedScripts.RewardedSignifierManager")
        .Field("popUp", &RewardedSignifierManager::popUp)
        .Field("popUpList", &RewardedSignifierManager::popUpList)
        .Field("propType", &RewardedSignifierManager::propType)
        .Method("HidePopUp", &RewardedSignifierManager::HidePopUp);
    // Pairs an offer with an upgrade index. It is registered ahead of RewardController, which has
    // the offerUpgrades field.
    r.Struct<OfferUpgrade>("General.Managers.RewardedScripts.OfferUpgrade")
        .Field("offer", &OfferUpgrade::offer)
        .Field("upgradeIndex", &OfferUpgrade::upgradeIndex);
    // The three methods are registered as well as the fields, so their names are part of what
    // content can refer to, and removing one here affects more than the C++ callers.
    r.Component<RewardController>("General.Managers.RewardedScripts.RewardController")
        .Field("panelBehaviour", &RewardController::panelBehaviour)
        .Field("DualShotButton", &RewardController::DualShotButton)
        .Field("offerUpgrades", &RewardController::offerUpgrades)
        .Field("levelTextInfix", &RewardController::levelTextInfix)
        .Method("DualVacuumReward", &RewardController::DualVacuumReward)
        .Method("DualRainReward", &RewardController::DualRainReward)
        .Method("UpgradeDualVacuumMachine", &RewardController::UpgradeDualVacuumMachine);
    // The choice of service is authored by name. Reordering the enumerators leaves content that
    // uses these names intact, while renaming a string does not.
    r.Enum<RewardedAdServiceType>("General.Managers.RewardedScripts.RewardedAdServiceType",
                                  {{"GrantsNothing", RewardedAdServiceType::GrantsNothing},
                                   {"SponsorCard", RewardedAdServiceType::SponsorCard},
                                   {"Network", RewardedAdServiceType::Network}});
    r.Component<RewardedAdManager>("General.Managers.RewardedScripts.RewardedAdManager")
        .Field("adService", &RewardedAdManager::adService)
        .Field("sponsorCard", &RewardedAdManager::sponsorCard);
    // No limits are set on the countdown, so the card receives the authored number as it stands.
    r.Component<SponsorCard>("General.Managers.RewardedScripts.SponsorCard")
        .Field("countdownSeconds", &SponsorCard::countdownSeconds)
        .Field("canSkip", &SponsorCard::canSkip)
        .Field("countdownText", &SponsorCard::countdownText)
        .Field("countdownCaption", &SponsorCard::countdownCaption)
        .Field("earnedCaption", &SponsorCard::earnedCaption)
        .Field("closeButton", &SponsorCard::closeButton)
        .Field("skipButton", &SponsorCard::skipButton);
}

// The base's authored fields, shared by every content panel.
template <class Panel>
void RegisterContentPanel(platform::TypeRegistry& r, const char* name) {
    // A template is needed because the base is not registered as a component itself; its
    // constructors are protected. Each panel class therefore repeats the full field list under its
    // own name. A field added to BasePanelUpdater needs one line here to reach all the panels,
    // while a field that belongs to one panel would need a registration of its own. The two-line
    // and three-line arrays have fixed sizes of 2 and 3 in the class.
    r.Component<Panel>(name)
        .Field("panelImageType", &Panel::panelImageType)
        .Field("panelStatType", &Panel::panelStatType)
        .Field("mainImage", &Panel::mainImage)
        .Field("firstImage", &Panel::firstImage)
        .Field("lastImage", &Panel::lastImage)
        .Field("infoText", &Panel::infoText)
        .Field("prevLevelText", &Panel::prevLevelText)
        .Field("nextLevelText", &Panel::nextLevelText)
        .Field("infoTextTwoLine", &Panel::infoTextTwoLine)
        .Field("prevLevelTwoLineTextArr", &Panel::prevLevelTwoLineTextArr)
        .Field("nextLevelTwoLineTextArr", &Panel::nextLevelTwoLineTextArr)
        .Field("infoTextThreeLine", &Panel::infoTextThreeLine)
        .Field("prevLevelTextThreeLineArray", &Panel::prevLevelTextThreeLineArray)
        .Field("nextLevelTextThreeLineArray", &Panel::nextLevelTextThreeLineArray);
}

// Registers the display side: the layout enumerations, the per-level texts and sprites, the
// manager that holds them, the pop-up itself and lastly its content panels.
void RegisterOfferPanels(platform::TypeRegistry& r) {
    r.Enum<PanelImageType>(
        "General.Managers.RewardedScripts.PanelImageType",
        {{"OneImage", PanelImageType::OneImage}, {"TwoImage", PanelImageType::TwoImage}});
    // These names select how many stat lines a panel shows. The base's text setters act only when
    // the panel's type matches, so a wrong choice in content leaves the texts untouched without an
    // error.
    r.Enum<PanelStatType>("General.Managers.RewardedScripts.PanelStatType",
                          {{"NoStat", PanelStatType::NoStat},
                           {"OneLine", PanelStatType::OneLine},
                           {"TwoLine", PanelStatType::TwoLine},
                           {"ThreeLine", PanelStatType::ThreeLine}});
    // One element describes one gloves level, and the cloud structure below does the same for a
    // cloud level. Both come before RewardUIManager, whose two arrays are named after them.
    r.Struct<GlovesLevelUI>("General.Managers.RewardedScripts.GlovesLevelUI")
        .Field("glovesSprite", &GlovesLevelUI::glovesSprite)
        .Field("gloveName", &GlovesLevelUI::gloveName)
        .Field("incomeValue", &GlovesLevelUI::incomeValue);
    r.Struct<CloudLevelUI>("General.Managers.RewardedScripts.CloudLevelUI")
        .Field("cloudSprite", &CloudLevelUI::cloudSprite)
        .Field("abstractText", &CloudLevelUI::abstractText);
    // Content panels reach this component through BasePanelUpdater::rewardUiManager(), which gives
    // null in a scene that has none.
    r.Component<RewardUIManager>("General.Managers.RewardedScripts.RewardUIManager")
        .Field("glovesLevelUIArray", &RewardUIManager::glovesLevelUIArray)
        .Field("cloudLevelArray", &RewardUIManager::cloudLevelArray);
    // The flags isNoThanksOpen and adIsReady are registered like the references, so their starting
    // values can come from content. PanelControls is registered by name as a method.
    r.Component<RewardedPanelController>("General.Managers.RewardedScripts.RewardedPanelController")
        .Field("panel", &RewardedPanelController::panel)
        .Field("rewardPopUp", &RewardedPanelController::rewardPopUp)
        .Field("NoRewardedButton", &RewardedPanelController::NoRewardedButton)
        .Field("UpgradeButton", &RewardedPanelController::UpgradeButton)
        .Field("UpgradeButtonText", &RewardedPanelController::UpgradeButtonText)
        .Field("UpgradeMovieImage", &RewardedPanelController::UpgradeMovieImage)
        .Field("noButton", &RewardedPanelController::noButton)
        .Field("popUpPanels", &RewardedPanelController::popUpPanels)
        .Field("isNoThanksOpen", &RewardedPanelController::isNoThanksOpen)
        .Field("adIsReady", &RewardedPanelController::adIsReady)
        .Field("adSource", &RewardedPanelController::adSource)
        .Method("PanelControls", &RewardedPanelController::PanelControls);
    // The three panels differ here only in class and name. Each is a separate component type, so
    // content decides which SetUI runs by the name it places on the object.
    RegisterContentPanel<UpgradeCloudLevelPanelController>(
        r, "General.Managers.RewardedScripts.UpgradeCloudLevelPanelController");
    RegisterContentPanel<UpgradeGlovesPanelController>(
        r, "General.Managers.RewardedScripts.UpgradeGlovesPanelController");
    // This class adds nothing to the base, and its inherited SetUI is empty, so its images and
    // texts stay as authored when the panel is enabled.
    RegisterContentPanel<ThreeStatScriptExample>(
        r, "General.Managers.RewardedScripts.ThreeStatScriptExample");
}

}  // namespace

// Runs the three groups from data to display, so the offer kinds are in the registry before the
// components that work with them. A new offers type belongs in one of these groups, since a type
// left out of them is not registered from here.
void RegisterOffersTypes(platform::TypeRegistry& registry) {
    RegisterOfferData(registry);
    RegisterOfferFlow(registry);
    RegisterOfferPanels(registry);
}
