// The upgrade model: one stored level per upgrade item in the preference store (item name +
// "Level", a float, 1 when missing), turned into values and prices by linear formulas, read
// fresh on every call from any frame phase; a scene singleton through its own static slot.
// Also the row of upgrade buttons before the run: labels, affordability, purchases paid through
// the MoneyManager (click time), the row hidden by its animator when the run starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "base/upgrade_values.h"
#include "economy/incremental_item.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"

class IncrementalButton;
namespace platform {
class Animator;
class GameObject;
}  // namespace platform
namespace Dev::Scripts::StatSystem {
class Stats;
}

// The index roles of the authored list are IncrementalIndex (base/upgrade_values.h). The model
// claims the UpgradeValues slot too, through which the run core reads it.
class IncrementalManager : public platform::Component, public UpgradeValues {
public:
    // Registers before the level content is created, so every track object finds the model.
    static constexpr int kExecutionOrder = ExecutionOrder::kIncrementalManager;

    // The live manager of the current scene; a destroyed one reads as null.
    static IncrementalManager* instance() { return SingletonSlot<IncrementalManager>::Get(); }

    // Authored; an item's position is its index.
    std::vector<platform::AssetRef<IncrementalItem>> incrementalList;
    // Authored: the buttons; position i shows item i of incrementalList. A list longer than the
    // items holds further rows (the result panel's): position i shows item i mod the item count.
    std::vector<platform::Ref<IncrementalButton>> incrementalButtons;
    // Authored: the button row's animator, whose trigger "DeactivateButtons" hides the row.
    platform::Ref<platform::Animator> _animator;
    // Authored texts: before the level on a button ("Level "), and between the upgrade's name
    // and its new level in the purchase's floating text (" Lv. ").
    std::string levelTextPrefix = "Level ";
    std::string purchaseLevelText = " Lv. ";
    // The animator parameter id of the trigger "DeactivateButtons", made once.
    static const int DeactivateButtons;

    // The run report's hook: raised once per purchase paid with money, after the level was
    // stored and the game told, with the upgrade's index and its new level. Static like the
    // run events, but never cleared by a scene: the report subscribes once for the program.
    static inline platform::Event<int, float> onUpgradeBought;

    IncrementalManager();
    // Out of line: the referenced types are only forward-declared here.
    IncrementalManager(const IncrementalManager& other);
    ~IncrementalManager() override;

    // A second live manager destroys itself (the component only); the one that stays also
    // serves as the scene's UpgradeValues.
    void Awake() override;
    // Reports an authored list whose items at the income and power roles lack the call names
    // "income" and "power". With no authored buttons and a button template on every item,
    // builds the row (CreateIncrementalButtons). Gives every authored button this manager and its
    // position as index, refreshes every button and their affordability, closes the row on level 1,
    // and hides the row through DeactivateUpgradeButtons whenever OnGameStart is raised (run start
    // and run end).
    void Start() override;
    void OnDestroy() override;

    float GetLevel(int index) const override;
    // By the first item with exactly this call name.
    float GetLevel(std::string_view callName) const;
    void SetLevel(int index, float value);
    // Stores the current level + 1; no cap (the buttons enforce MaxLevel).
    void IncreaseLevel(int index);
    // InitialValue + (level - 1) * IncreaseValuePerLevel.
    float GetValue(int index) const override;
    float GetValue(std::string_view callName) const;
    // IncreaseValuePerLevel of item `index`; 0 when there is none.
    float GetValueStep(int index) const override;
    // Price of the next purchase: InitialPrice + (level - 1) * IncreasePricePerLevel.
    float PriceCalculateFunction(int index) const;

    // The preference key of an item's level.
    static std::string LevelKey(const IncrementalItem& item);

    // --- the buttons
    // LevelText = levelTextPrefix + ShownLevel, PriceText = MoneyConverter(next price).
    void UpdateButton(int index);
    // The level a button shows: the stored level, except on the evolve upgrade, whose button
    // shows the evolve bar's level (several purchases fill the bar once), so that the button
    // and the bar never read different levels.
    float ShownLevel(int index) const;
    // For every button: blocked when the balance is below its price, or else when its
    // level is at or above MaxLevel. A blocked button stops being interactable and shrinks
    // (a maxed one shows MaxText instead of its price and money icon); the others become
    // interactable and breathe.
    void CheckAffordability();
    // Buys the next level of upgrade `index` when the balance covers the price: heavy
    // haptic, pay, level + 1, relabel, then the power (4) or evolve (3) event of the
    // GameManager. Affordability is re-checked in every case.
    void ButtonFunction(int index);
    // With money unless `isAdButton`; otherwise through a rewarded advertisement whose reward
    // is GetReward(index) (no service is connected: nothing is granted). No power or evolve
    // event; `isReward` is not read.
    void ButtonFunction(int index, bool isAdButton, bool isReward);
    // Kill the button's tweens, scale 1, then 0.9 and back over 0.5 s each, in-out sine,
    // forever.
    void BreatheScaleButton(platform::GameObject* button);
    // Kill the button's tweens, then 0.9 over 0.5 s, in-out sine, once.
    void CloseScaleButton(platform::GameObject* button);
    // Item `index`'s sprites and texts on its button template.
    void ChangeUIVisuals(int index);
    // Builds the row under the scene object "Upgrade" from the item templates, one copy per
    // item at (-120, -110), appended to incrementalButtons. Start calls it for a scene that
    // authors no row.
    void CreateIncrementalButtons();

    // The advertisement placement of button `index` ("range", "power", "income", "Speed",
    // else "incrementalButton"): labels of the ad network, not the upgrade roles ("power" is
    // the fire-rate button, "Speed" the evolve one).
    static const char* AdPlacement(int index);

private:
    bool EveryItemHasAButtonTemplate() const;
    // The upgrade the button at `position` of incrementalButtons shows.
    int UpgradeOf(std::size_t position) const;
    // Steps 1.1 to 1.4 of a purchase: haptic, pay, raise, relabel. The caller has checked
    // that the MoneyManager's balance covers the price.
    void PayAndRaise(int index, float price);
    // The purchase floats up over the runner: the upgrade's name and its new level, in green.
    void ShowPurchase(int index) const;
    // One level without payment: haptic, level + 1, relabel.
    void GetReward(int index);
    // Deactivates every button's object.
    void CloseAllButtons();
    // The evolve bar's level rose (OnEvolved): the evolve button follows it.
    void EvolveLevelRose(float value);
    // Fires the animator trigger "DeactivateButtons"; the argument is ignored.
    void DeactivateUpgradeButtons(bool emp);

    // One error per role of IncrementalIndex::kRoleCallNames whose item lacks its call name.
    void ReportRoleCallNames() const;
    // Index of the first item with this call name; -1 (reported once per call) when none.
    int IndexOfCallName(std::string_view callName) const;
    const IncrementalItem* ItemAt(int index) const;

    // The run manager's stat component, whose evolve level the evolve button shows.
    platform::Ref<Dev::Scripts::StatSystem::Stats> evolveStats_;
};
