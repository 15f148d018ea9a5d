// UpgradeManager: prices, levels, the breathing buttons and the balance label of the second
// upgrade panel.
#include "economy/upgrade_manager.h"

#include <string>

#include "persistence/save_data.h"
#include "platform/anim/animator.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/tween/id_tween.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/game_config_behaviour.h"
#include "shell/haptic_manager.h"
#include "shell/save_system.h"

namespace {

using platform::IdTweens;
using Reusable::Save::SaveData;

// Sells two upgrades against one saved balance and keeps their buttons, labels and derived values
// in step with it. Awake copies the configured prices and the button scales, Start lays out the
// panel and binds the clicks, and each click pays, raises a level and refreshes both upgrades. The
// click handlers charge the price cached by the last refresh, so a refresh has to come before the
// first click and after each purchase. Balance and levels live in SaveData; the prices and values
// held here are derived from those levels and the configuration.
constexpr float kBreathScale = 1.1f;
constexpr float kBreathSeconds = 0.25f;
constexpr float kMoneyPulseScale = 1.25f;
constexpr float kMoneyPulseSeconds = 0.15f;
constexpr int kDeveloperMoney = 500;

// Price of buying at the current level, with levels counted from 1. With an initial price of 100
// and an increase of 50, level 1 costs 100 and level 3 costs 100 + 50 * 2 = 200.
int Price(int initialPrice, int priceIncrease, int level) {
    return initialPrice + priceIncrease * (level - 1);
}

void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void SetLabel(platform::Text* label, std::string text) {
    if (label != nullptr)
        label->SetText(std::move(text));
}

// Breathing starts only when nothing is attached to the button: a button paused while it was
// unaffordable keeps its paused tween and so stays still when it becomes affordable again.
void Breathe(platform::Button& button, const platform::Vec3& recordedScale) {
    if (IdTweens::IsTweening(button.gameObject()))
        return;
    // The target comes from the scale recorded in Awake, not the live one, so it stays at 1.1
    // times the original size whatever the button's scale is at that moment.
    IdTweens::Scale(button.transform(), recordedScale * kBreathScale, kBreathSeconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoopPingPong();
}

void Disable(platform::Button& button) {
    button.SetInteractable(false);
    IdTweens::Pause(button.gameObject());
}

// The member pointer is a template argument, so each call site names its impact; without a haptic
// manager nothing plays.
template <void (HapticManager::*Feedback)()>
void PlayHaptic() {
    if (HapticManager* haptics = HapticManager::instance())
        (haptics->*Feedback)();
}

}  // namespace

UpgradeManager::UpgradeManager(const UpgradeManager& other) = default;
UpgradeManager::~UpgradeManager() = default;

void UpgradeManager::Awake() {
    // A duplicate leaves before copying anything, and the IsLiveInstance tests keep its Start and
    // Update from acting.
    if (!SingletonSlot<UpgradeManager>::ClaimFirst(this, *this,
                                                   SingletonDuplicate::DestroysComponent))
        return;
    GameConfigBehaviour* holder = GameConfigBehaviour::Instance();
    if (holder != nullptr && holder->upgradeConfig)
        config_ = holder->upgradeConfig;
    else
        platform::Log::Error(
            "UpgradeManager: no GameConfigBehaviour with an upgradeConfig is registered before "
            "it; both upgrades show Max Level");
    _addMemberUpgradeInitialPrice = Config().addMemberUpgradeInitialPrice;
    _addMemberUpgradePriceIncrease = Config().addMemberUpgradePriceIncrease;
    _incomeUpgradeInitialPrice = Config().incomeUpgradeInitialPrice;
    _incomeUpgradePriceIncrease = Config().incomeUpgradePriceIncrease;
    // Recorded here because breathing starts no earlier than Start; a later reading could catch a
    // button in mid-breath.
    if (platform::Button* button = addMemberButton.Get())
        _addMemberUpgradeButtonScaleTemp = button->transform()->localScale();
    if (platform::Button* button = incomeUpgradeButton.Get())
        _incomeUpgradeButtonScaleTemp = button->transform()->localScale();
}

void UpgradeManager::Start() {
    if (!IsLiveInstance())
        return;
    // Runs before the clicks are bound below, so the first click finds a computed price instead of
    // the initial 0.
    SetButtonPriceAndInteractibility();
    SetUpgradeValues();
    if (platform::GameObject* panel = upgradePanel.Get()) {
        const Reusable::Save::SaveSystem* save = Reusable::Save::SaveSystem::Instance();
        if (save == nullptr)
            platform::Log::Error(
                "UpgradeManager: no SaveSystem in the scene; the upgrade panel "
                "stays hidden as on the first level");
        panel->SetActive(save != nullptr && save->CurrentLevel() > 1);
    }
    SetText();
    if (platform::Button* button = addMemberButton.Get())
        button->onClick.Add(this, &UpgradeManager::AddMemberUpgradeButtonFunc);
    if (platform::Button* button = incomeUpgradeButton.Get())
        button->onClick.Add(this, &UpgradeManager::IncomeUpgradeButtonFunc);
    // Tells OnDestroy that there are handlers to remove; a manager that never got this far has
    // none.
    clicksBound_ = true;
}

void UpgradeManager::Update() {
    if (IsLiveInstance() && platform::Input::GetKeyDown(platform::Key::A))
        MoneyCollected(kDeveloperMoney);
}

// The buttons may outlive the manager; a click must never reach a destroyed one.
void UpgradeManager::OnDestroy() {
    if (!clicksBound_)
        return;
    if (platform::Button* button = addMemberButton.Get())
        button->onClick.Remove(this, &UpgradeManager::AddMemberUpgradeButtonFunc);
    if (platform::Button* button = incomeUpgradeButton.Get())
        button->onClick.Remove(this, &UpgradeManager::IncomeUpgradeButtonFunc);
}

void UpgradeManager::AddMemberUpgradeButtonFunc() {
    PlayHaptic<&HapticManager::MediumImpact>();
    // Charges the cached price before the refresh replaces it with the next level's. With a
    // balance of 300 and a price of 200 rising by 50, 100 is left, the new price is 250 and the
    // button is disabled.
    SaveData::SetMoneyValue(SaveData::MoneyValue() - static_cast<float>(_addMemberUpgradePrice));
    SaveData::SetAddMemberUpgradeLevel(SaveData::AddMemberUpgradeLevel() + 1);
    SetButtonPriceAndInteractibility();
    SetUpgradeValues();
    PlayHaptic<&HapticManager::HeavyImpact>();
}

void UpgradeManager::IncomeUpgradeButtonFunc() {
    PlayHaptic<&HapticManager::MediumImpact>();
    SaveData::SetMoneyValue(SaveData::MoneyValue() - static_cast<float>(_incomeUpgradePrice));
    SaveData::SetIncomeUpgradeLevel(SaveData::IncomeUpgradeLevel() + 1);
    // Refreshes both upgrades, because they draw on the same balance: buying one can make the
    // other unaffordable.
    SetButtonPriceAndInteractibility();
    SetUpgradeValues();
    PlayHaptic<&HapticManager::HeavyImpact>();
}

void UpgradeManager::MoneyCollected(int _moneyCollectedValue) {
    SaveData::SetMoneyValue(SaveData::MoneyValue() + static_cast<float>(_moneyCollectedValue));
    SetText();
}

void UpgradeManager::SetButtonPriceAndInteractibility() {
    const int addMemberLevel = SaveData::AddMemberUpgradeLevel();
    _addMemberUpgradePrice =
        Price(_addMemberUpgradeInitialPrice, _addMemberUpgradePriceIncrease, addMemberLevel);
    // Any control may be null here; RefreshUpgrade and its helpers test each pointer before using
    // it.
    RefreshUpgrade(
        {addMemberButton.Get(), _addMemberUpgradeButtonScaleTemp, addMemberUpgradeLevelText.Get(),
         addMemberUpgradePriceText.Get(), addMemberMoneyImage.Get()},
        addMemberLevel, Config().addMemberUpgradeMaxLevel, _addMemberUpgradePrice);
    const int incomeLevel = SaveData::IncomeUpgradeLevel();
    _incomeUpgradePrice =
        Price(_incomeUpgradeInitialPrice, _incomeUpgradePriceIncrease, incomeLevel);
    RefreshUpgrade(
        {incomeUpgradeButton.Get(), _incomeUpgradeButtonScaleTemp, incomeUpgradeLevelText.Get(),
         incomeUpgradePriceText.Get(), incomeMoneyImage.Get()},
        incomeLevel, Config().incomeUpgradeMaxLevel, _incomeUpgradePrice);
}

// The highest level itself can still be bought; "Max Level" starts one level above it.
void UpgradeManager::RefreshUpgrade(const UpgradeView& view, int level, int maxLevel,
                                    int price) const {
    // With a highest level of 5, level 5 still shows a price; buying it stores 6, and 6 > 5 ends
    // up here.
    if (level > maxLevel) {
        if (view.button != nullptr)
            Disable(*view.button);
        SetLabel(view.levelText, maxLevelText);
        SetShown(view.moneyImage, false);
        SetShown(view.priceText != nullptr ? view.priceText->gameObject() : nullptr, false);
        return;
    }
    if (view.button != nullptr) {
        // A balance equal to the price is enough, and the purchase then leaves 0.
        if (SaveData::MoneyValue() >= static_cast<float>(price)) {
            view.button->SetInteractable(true);
            Breathe(*view.button, view.recordedScale);
        } else {
            Disable(*view.button);
        }
    }
    SetLabel(view.levelText, levelTextPrefix + std::to_string(level));
    SetLabel(view.priceText, std::to_string(price));
    SetShown(view.moneyImage, true);
    SetShown(view.priceText != nullptr ? view.priceText->gameObject() : nullptr, true);
}

void UpgradeManager::SetUpgradeValues() {
    // Level 1 means nothing bought yet and gives 0; with an increase of 0.5, level 4 gives 0.5 * 3
    // = 1.5.
    _mainAddMemberValue = Config().addMemberUpgradeIncreaseValue *
                          static_cast<float>(SaveData::AddMemberUpgradeLevel() - 1);
    _mainIncomeValue =
        Config().incomeIncrease * static_cast<float>(SaveData::IncomeUpgradeLevel() - 1);
    // This is how a purchase reaches the balance label, as the click handlers do not call SetText
    // themselves.
    SetText();
}

// The pulse only starts when the label is still: back-to-back refreshes do not stack it.
void UpgradeManager::SetText() {
    platform::Text* label = moneyText.Get();
    if (label == nullptr)
        return;
    // Written before the tween test, so the number is current even when no new pulse starts.
    label->SetText(platform::ShortestFloat(SaveData::MoneyValue()));
    if (IdTweens::IsTweening(label->gameObject()))
        return;
    platform::Transform* t = label->transform();
    // Scaling from the live size relies on the test above: started in mid-pulse, the target would
    // grow from an already enlarged label.
    IdTweens::Scale(t, t->localScale() * kMoneyPulseScale, kMoneyPulseSeconds)
        .SetEase(platform::Ease::Linear)
        .SetLoopPingPong(1);
}

const GameData::UpgradeConfig& UpgradeManager::Config() const {
    // Static, so the returned reference stays valid after the call. Its highest levels are 0, so
    // any level from 1 up counts as maxed.
    static const GameData::UpgradeConfig kNone;
    return config_ ? *config_ : kNone;
}
