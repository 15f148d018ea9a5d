// The second upgrade panel: two fixed upgrades, add member and income, with integer levels in
// the preference store, linear prices paid straight from the stored balance and a breathing
// button when affordable. Registers on creation (Awake), lays the panel out at start, buys on
// the buttons' clicks; leans on GameConfigBehaviour's upgradeConfig, SaveData and SaveSystem.
#pragma once

#include <string>

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shell/upgrade_config.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

// Per upgrade: affordable (interactable, breathing) or unaffordable (disabled, its tweens
// paused), recomputed at start and after every purchase; past its highest level it is maxed
// ("Max Level"), which is final because levels only rise.
class UpgradeManager : public platform::Component {
public:
    // The live manager of the current scene; a destroyed one reads as null.
    static UpgradeManager* instance() { return SingletonSlot<UpgradeManager>::Get(); }

    // --- authored
    // Shows the stored balance.
    platform::Ref<platform::Text> moneyText;
    // Holds the two buttons; shown from the second level on.
    platform::Ref<platform::GameObject> upgradePanel;
    platform::Ref<platform::Button> addMemberButton;
    platform::Ref<platform::Text> addMemberUpgradeLevelText;
    platform::Ref<platform::Text> addMemberUpgradePriceText;
    // Money icon beside the add-member price.
    platform::Ref<platform::GameObject> addMemberMoneyImage;
    platform::Ref<platform::Button> incomeUpgradeButton;
    platform::Ref<platform::Text> incomeUpgradeLevelText;
    platform::Ref<platform::Text> incomeUpgradePriceText;
    platform::Ref<platform::GameObject> incomeMoneyImage;
    // Not read by any operation: the prices come from the settings holder's configuration.
    platform::AssetRef<GameData::UpgradeConfig> upgradeConfig;
    // Not read by any operation.
    platform::Ref<platform::Animator> _animator;
    // The level label's texts: the prefix of a level's number, and the label past the highest.
    std::string levelTextPrefix = "Level ";
    std::string maxLevelText = "Max Level";

    UpgradeManager() = default;
    // Out of line: the referenced types are only forward-declared here.
    UpgradeManager(const UpgradeManager& other);
    ~UpgradeManager() override;

    // A second live manager destroys itself (the component only); the one that stays copies
    // the prices from the configuration and records both buttons' scales.
    void Awake() override;
    // Lays out both buttons, computes the values, shows the panel from level 2 on, then takes
    // the buttons' clicks.
    void Start() override;
    // Developer key: A pays 500 into the stored balance.
    void Update() override;
    void OnDestroy() override;

    // Bound to the buttons' clicks. They test neither the balance nor the highest level: a
    // button is interactable only when its purchase is allowed.
    void AddMemberUpgradeButtonFunc();
    void IncomeUpgradeButtonFunc();
    // Adds to the stored balance and shows it; the buttons are not recomputed.
    void MoneyCollected(int _moneyCollectedValue);

    int MoneyValue() const { return _moneyValue; }
    // addMemberUpgradeIncreaseValue x (add-member level - 1), as of the last refresh.
    float MainAddMemberValue() const { return _mainAddMemberValue; }
    // incomeIncrease x (income level - 1), as of the last refresh.
    float MainIncomeValue() const { return _mainIncomeValue; }

private:
    // One upgrade's controls, as the refresh sees them.
    struct UpgradeView {
        platform::Button* button;
        platform::Vec3 recordedScale;
        platform::Text* levelText;
        platform::Text* priceText;
        platform::GameObject* moneyImage;
    };

    void SetButtonPriceAndInteractibility();
    void SetUpgradeValues();
    void SetText();
    // Lays out one upgrade at `level` with `price` against the stored balance.
    void RefreshUpgrade(const UpgradeView& view, int level, int maxLevel, int price) const;
    // The configuration in use: the GameConfigBehaviour's at creation, else all zeros.
    const GameData::UpgradeConfig& Config() const;
    bool IsLiveInstance() const { return instance() == this; }

    int _moneyValue = 0;
    platform::Vec3 _addMemberUpgradeButtonScaleTemp{1, 1, 1};
    int _addMemberUpgradeInitialPrice = 0;
    int _addMemberUpgradePriceIncrease = 0;
    int _addMemberUpgradePrice = 0;
    platform::Vec3 _incomeUpgradeButtonScaleTemp{1, 1, 1};
    int _incomeUpgradeInitialPrice = 0;
    int _incomeUpgradePriceIncrease = 0;
    int _incomeUpgradePrice = 0;
    float _mainAddMemberValue = 0;
    float _mainIncomeValue = 0;
    platform::AssetRef<GameData::UpgradeConfig> config_;
    bool clicksBound_ = false;
};
