// The authored fields of the upgrade model, the money manager, the floating-number manager,
// the coin flight, the pop-up spawners and the second upgrade panel, named as in the code.
#include "economy/register_types.h"

#include "core/game_manager.h"
#include "economy/arrow_controller.h"
#include "economy/base_incremental_button.h"
#include "economy/coin_flight.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_button.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/multiplier_script.h"
#include "economy/panel_behaviour.h"
#include "economy/pop_up_manager.h"
#include "economy/settings_control.h"
#include "economy/tutorial_manager.h"
#include "economy/upgrade_manager.h"
#include "economy/victory_panel_type.h"
#include "platform/anim/animator.h"
#include "platform/content/registry.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

// Describes the economy's components, its upgrade item asset and one enum to the content registry,
// so that content can name them and fill in their fields. Each chain opens with a type's name and
// then ties field names to member pointers, some with the range of values an author may give. A
// few chains also expose methods by name. The strings are the link to authored content, so
// renaming a member in code leaves content intact only while its string stays the same. State that
// a component works out or loads at run time is left out.
void RegisterEconomyTypes(platform::TypeRegistry& registry) {
    // The two switches, isHapticAllowed and isSoundAllowed, are not listed because Start reads
    // them from the preference store and would overwrite an authored value. The four sprite fields
    // are paths held as strings, not references. The on and off texts have defaults in the class,
    // such as "Haptic On".
    registry.Component<SettingsControl>("SettingsControl")
        .Field("HapticButton", &SettingsControl::HapticButton)
        .Field("HapticImage", &SettingsControl::HapticImage)
        .Field("HapticOnSprite", &SettingsControl::HapticOnSprite)
        .Field("HapticOffSprite", &SettingsControl::HapticOffSprite)
        .Field("hapticText", &SettingsControl::hapticText)
        .Field("SoundButton", &SettingsControl::SoundButton)
        .Field("SoundImage", &SettingsControl::SoundImage)
        .Field("SoundOnSprite", &SettingsControl::SoundOnSprite)
        .Field("SoundOffSprite", &SettingsControl::SoundOffSprite)
        .Field("soundText", &SettingsControl::soundText)
        .Field("hapticOnText", &SettingsControl::hapticOnText)
        .Field("hapticOffText", &SettingsControl::hapticOffText)
        .Field("soundOnText", &SettingsControl::soundOnText)
        .Field("soundOffText", &SettingsControl::soundOffText);
    // Either reference may be left empty, as the code checks both before use. Without a button the
    // panel can't be toggled by a click, but the run's start still closes it.
    registry.Component<SettingsPanel>("SettingsPanel")
        .Field("settingsButton", &SettingsPanel::settingsButton)
        .Field("panel", &SettingsPanel::panel);
    // Some fields and methods differ only in the case of their first letter, such as tapToSpeed
    // and TapToSpeed, or clickToAdd and ClickToAdd. Keep the spelling of each string exact, or an
    // entry may be taken for its namesake.
    registry.Component<TutorialManager>("TutorialManager")
        .Field("handImage", &TutorialManager::handImage)
        .Field("animator", &TutorialManager::animator)
        .Field("Panel", &TutorialManager::Panel)
        .Field("holdAndDrag", &TutorialManager::holdAndDrag)
        .Field("tapToSpeed", &TutorialManager::tapToSpeed)
        .Field("clickToAdd", &TutorialManager::clickToAdd)
        .Field("dragAndMerge", &TutorialManager::dragAndMerge)
        .Method("StartTutorial", &TutorialManager::StartTutorial)
        .Method("TapToSpeed", &TutorialManager::TapToSpeed)
        .Method("ClickToAdd", &TutorialManager::ClickToAdd)
        .Method("DragToMerge", &TutorialManager::DragToMerge)
        .Method("EndTutorial", &TutorialManager::EndTutorial);
    // Registered as an asset, not a component, so an item is content of its own and not part of a
    // scene object. Level and _maxLevel have the same range, 1 to 1000, but each is bounded
    // separately: nothing here keeps Level at or below _maxLevel. InitialValue has no range.
    registry.Asset<IncrementalItem>("IncrementalItem")
        .Field("_name", &IncrementalItem::_name)
        .Field("_callName", &IncrementalItem::_callName)
        .Field("InitialValue", &IncrementalItem::InitialValue)
        .Field("Level", &IncrementalItem::Level, platform::field::Range(1, 1000))
        .Field("_increaseValuePerLevel", &IncrementalItem::_increaseValuePerLevel,
               platform::field::Range(0, 1000000))
        .Field("_maxLevel", &IncrementalItem::_maxLevel, platform::field::Range(1, 1000))
        .Field("_initialPrice", &IncrementalItem::_initialPrice, platform::field::Range(0, 1e9))
        .Field("_increasePricePerLevel", &IncrementalItem::_increasePricePerLevel,
               platform::field::Range(0, 1e9))
        .Field("ButtonUI", &IncrementalItem::ButtonUI)
        .Field("BackGroundImage", &IncrementalItem::BackGroundImage)
        .Field("FrontImage", &IncrementalItem::FrontImage);
    // Takes the upgrade items and their buttons as two separate lists. MoneyManager's MoneyCheat
    // calls CheckAffordability on this component after raising the balance.
    registry.Component<IncrementalManager>("IncrementalManager")
        .Field("incrementalList", &IncrementalManager::incrementalList)
        .Field("incrementalButtons", &IncrementalManager::incrementalButtons)
        .Field("_animator", &IncrementalManager::_animator)
        .Field("levelTextPrefix", &IncrementalManager::levelTextPrefix)
        .Field("purchaseLevelText", &IncrementalManager::purchaseLevelText);
    // `_incrementalManager` and `index` are given by the manager, `buttonFunction` by no one.
    registry.Component<IncrementalButton>("IncrementalButton")
        .Field("FrontImageObj", &IncrementalButton::FrontImageObj)
        .Field("TitleText", &IncrementalButton::TitleText)
        .Field("LevelText", &IncrementalButton::LevelText)
        .Field("PriceText", &IncrementalButton::PriceText)
        .Field("MoneyImage", &IncrementalButton::MoneyImage)
        .Field("MaxText", &IncrementalButton::MaxText);
    // The balance and inGameMoney are left out: the first comes from the save data and the second
    // starts at 0 with each new component. A rollSeconds of 0 is a valid choice that makes
    // RollLabelTo show the balance at once, while 2 spreads the count over two seconds of unscaled
    // time.
    registry.Component<MoneyManager>("MoneyManager")
        .Field("gameManager", &MoneyManager::gameManager)
        .Field("moneyUIPanel", &MoneyManager::moneyUIPanel)
        .Field("moneyText", &MoneyManager::moneyText)
        .Field("MoneyTextObj", &MoneyManager::MoneyTextObj)
        .Field("rollSeconds", &MoneyManager::rollSeconds, platform::field::Range(0, 5));
    // flightSeconds is the one range here that starts above 0, so a flight has some duration. The
    // ranges of arrivalScale, punchScale, punchSeconds and poolSize include 0, so code that reads
    // them has to cope with it, above all before dividing by punchSeconds.
    registry.Component<CoinFlight>("CoinFlight")
        .Field("coin", &CoinFlight::coin)
        .Field("layer", &CoinFlight::layer)
        .Field("target", &CoinFlight::target)
        .Field("flightSeconds", &CoinFlight::flightSeconds, platform::field::Range(0.05, 5))
        .Field("flightEase", &CoinFlight::flightEase)
        .Field("arrivalScale", &CoinFlight::arrivalScale, platform::field::Range(0, 4))
        .Field("punchScale", &CoinFlight::punchScale, platform::field::Range(0, 2))
        .Field("punchSeconds", &CoinFlight::punchSeconds, platform::field::Range(0, 2))
        .Field("poolSize", &CoinFlight::poolSize, platform::field::Range(0, 64));
    // replaceRepeatSeconds may be 0 to 5. lowestTextHeight has no range, so a negative height can
    // be authored too.
    registry.Component<DamageNumberManager>("DamageNumberManager")
        .Field("damageNumberList", &DamageNumberManager::damageNumberList)
        .Field("colorGreen", &DamageNumberManager::colorGreen)
        .Field("colorRed", &DamageNumberManager::colorRed)
        .Field("lowestTextHeight", &DamageNumberManager::lowestTextHeight)
        .Field("replaceRepeatSeconds", &DamageNumberManager::replaceRepeatSeconds,
               platform::field::Range(0, 5));
    // The first four templates are single, while the positive and negative cheers are lists from
    // which one entry is drawn with equal chance. Listing a template twice therefore doubles its
    // odds: in a list of four entries it comes up two times in four.
    registry.Component<PopUpManager>("PopUpManager")
        .Field("moneyFeedback", &PopUpManager::moneyFeedback)
        .Field("badFeedback", &PopUpManager::badFeedback)
        .Field("doorFeedback", &PopUpManager::doorFeedback)
        .Field("modelFinishFeedback", &PopUpManager::modelFinishFeedback)
        .Field("positiveFeedbackList", &PopUpManager::positiveFeedbackList)
        .Field("negativeFeedbackList", &PopUpManager::negativeFeedbackList);
    // Has no authored fields. The entry only makes the type known by name, so content can place
    // it.
    registry.Component<BaseIncrementalButton>("BaseIncrementalButton");
    // The add-member and income upgrades each take the same set of four: button, level text, price
    // text and money image. The other fields are shared by both. moneyText is this panel's own
    // reference, separate from the one MoneyManager writes to.
    registry.Component<UpgradeManager>("UpgradeManager")
        .Field("moneyText", &UpgradeManager::moneyText)
        .Field("upgradePanel", &UpgradeManager::upgradePanel)
        .Field("addMemberButton", &UpgradeManager::addMemberButton)
        .Field("addMemberUpgradeLevelText", &UpgradeManager::addMemberUpgradeLevelText)
        .Field("addMemberUpgradePriceText", &UpgradeManager::addMemberUpgradePriceText)
        .Field("addMemberMoneyImage", &UpgradeManager::addMemberMoneyImage)
        .Field("incomeUpgradeButton", &UpgradeManager::incomeUpgradeButton)
        .Field("incomeUpgradeLevelText", &UpgradeManager::incomeUpgradeLevelText)
        .Field("incomeUpgradePriceText", &UpgradeManager::incomeUpgradePriceText)
        .Field("incomeMoneyImage", &UpgradeManager::incomeMoneyImage)
        .Field("upgradeConfig", &UpgradeManager::upgradeConfig)
        .Field("_animator", &UpgradeManager::_animator)
        .Field("levelTextPrefix", &UpgradeManager::levelTextPrefix)
        .Field("maxLevelText", &UpgradeManager::maxLevelText);
    // The result panel: its recorded scales and alphas and its prompt flag are not authored.
    registry.Enum<VictoryPanelType>("VictoryPanelType",
                                    {{"WithIncremental", VictoryPanelType::WithIncremental},
                                     {"WithoutIncremental", VictoryPanelType::WithoutIncremental}});
    // Each zone carries its own factor, and a zone without an authored value keeps 1. With 200
    // earned in the run, a zone of 3 offers 600.
    registry.Component<MultiplierScript>("MultiplierScript")
        .Field("multiplier", &MultiplierScript::multiplier);
    // `getMoney` and `isClickedRewarded` are the claim's state, not authored.
    registry.Component<ArrowController>("ArrowController")
        .Field("claimMoneyText", &ArrowController::claimMoneyText);
    // Images come before texts in the recorded scales and alphas: with three images and two texts,
    // part 3 is the first text. initialScaleAmount has no range here because ScaleAmount holds it
    // within its limits when it is read. IncrementalButtonList and tapToContinueText matter only
    // when victoryPanelType is WithIncremental.
    registry.Component<PanelBehaviour>("PanelBehaviour")
        .Field("panelTopPanel", &PanelBehaviour::panelTopPanel)
        .Field("images", &PanelBehaviour::images)
        .Field("texts", &PanelBehaviour::texts)
        .Field("panel", &PanelBehaviour::panel)
        .Field("openTime", &PanelBehaviour::openTime, platform::field::Range(0, 60))
        .Field("initialScaleAmount", &PanelBehaviour::initialScaleAmount)
        .Field("NextBtn", &PanelBehaviour::NextBtn)
        .Field("StandardPanel", &PanelBehaviour::StandardPanel)
        .Field("ClaimPanel", &PanelBehaviour::ClaimPanel)
        .Field("ClaimUIs", &PanelBehaviour::ClaimUIs)
        .Field("arrowController", &PanelBehaviour::arrowController)
        .Field("victoryPanelType", &PanelBehaviour::victoryPanelType)
        .Field("IncrementalButtonList", &PanelBehaviour::IncrementalButtonList)
        .Field("tapToContinueText", &PanelBehaviour::tapToContinueText)
        .Field("noThanksButton", &PanelBehaviour::noThanksButton)
        .Method("ClaimButtonFunction", &PanelBehaviour::ClaimButtonFunction);
}
