// MoneyManager: the stored balance, the label texts and their count-up, and the run's earnings.
#include "economy/money_manager.h"

#include "base/upgrade_values.h"
#include "core/game_manager.h"
#include "economy/incremental_manager.h"
#include "persistence/preference_store.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/facades.h"
#include "platform/core/input.h"
#include "platform/core/number_text.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_graphic.h"

namespace {

using Reusable::Save::SaveData;

// The balance is read and written through SaveData, so this key serves here only to delete the
// stored entry in ResetMoney.
constexpr std::string_view kMoneyKey = "money";
constexpr float kThousand = 1000.0f;
constexpr float kMillion = 1000000.0f;
constexpr float kCheatAmount = 10000000.0f;

// The income upgrade's value, read fresh; 1 (no multiplier) when there is no model.
float IncomeValue() {
    return UpgradeValues::Value(IncrementalIndex::Income, 1.0f);
}

}  // namespace

MoneyManager::MoneyManager(const MoneyManager& other) = default;
MoneyManager::~MoneyManager() = default;

void MoneyManager::Awake() {
    SingletonSlot<MoneyManager>::ClaimFirst(this, *this, SingletonDuplicate::DestroysComponent);
}

void MoneyManager::Start() {
    // Sets shownMoney_ as well as the label, so the first count starts at the stored balance and
    // not at 0.
    UpdateCurrentMoney();
}

void MoneyManager::Update() {
    // Unscaled: the count finishes also while the game's clock is held.
    AdvanceRoll(platform::Time::unscaledDeltaTime());
    if (platform::Input::GetKey(platform::Key::A))
        MoneyCheat();
}

void MoneyManager::IncreaseMoney(float value) {
    // With an income value of 1.5, a `value` of 10 adds 15 to both the run's earnings and the
    // balance. Spending lowers only the balance.
    const float earned = IncomeValue() * value;
    inGameMoney += earned;
    SetCurrentMoney(GetCurrentMoney() + earned);
    RollLabelTo(GetCurrentMoney());
}

void MoneyManager::RollLabelTo(float balance) {
    if (rollSeconds <= 0) {
        UpdateCurrentMoney();
        return;
    }
    // Starting from the shown number keeps the label from jumping when an earning lands during a
    // count.
    rollFrom_ = shownMoney_;
    rollTo_ = balance;
    rollAge_ = 0;
    rolling_ = true;
}

void MoneyManager::AdvanceRoll(float seconds) {
    if (!rolling_)
        return;
    rollAge_ += seconds;
    // Ends on rollTo_ exactly, whatever the frame length. As rollSeconds is read each frame, a 0
    // set during a count also ends it here, before the division below.
    if (rollAge_ >= rollSeconds) {
        rolling_ = false;
        Show(rollTo_);
        return;
    }
    // Ease-out: counting from 100 to 200, the label reads 175 at half time.
    const float t = platform::EvaluateEase(platform::Ease::OutQuad, rollAge_ / rollSeconds);
    Show(rollFrom_ + (rollTo_ - rollFrom_) * t);
}

void MoneyManager::Show(float value) {
    // Recorded even without a label, since the next count starts from this value.
    shownMoney_ = value;
    if (platform::Text* label = moneyText.Get())
        label->SetText(MoneyConverter(value));
}

void MoneyManager::DecreaseMoney(float value) {
    // There is no floor at 0, so callers check first that the balance covers `value`.
    SetCurrentMoney(GetCurrentMoney() - value);
    UpdateCurrentMoney();
}

float MoneyManager::GetCurrentMoney() const {
    return SaveData::MoneyValue();
}

void MoneyManager::SetCurrentMoney(float value) {
    SaveData::SetMoneyValue(value);
}

void MoneyManager::MoneyCollected(int _moneyCollectedValue) {
    // Skips the income multiplier and inGameMoney, and leaves the label as it is.
    SetCurrentMoney(GetCurrentMoney() + static_cast<float>(_moneyCollectedValue));
}

void MoneyManager::UpdateCurrentMoney() {
    // Without this, the next AdvanceRoll would overwrite the balance with a step of the old count.
    rolling_ = false;
    Show(GetCurrentMoney());
}

void MoneyManager::ScaleUpMoneyUI() {
    platform::GameObject* panel = moneyUIPanel.Get();
    if (panel == nullptr)
        return;
    // The callback runs half a second later, when the panel may be gone, so it holds a reference
    // to check and not a raw pointer.
    platform::Ref<platform::GameObject> target = panel;
    platform::Tweens::Scale(panel->transform(), 1.2f, 0.5f)
        .SetEase(platform::Ease::Linear)
        .OnComplete([target] {
            if (platform::GameObject* p = target.Get()) {
                platform::Tweens::Scale(p->transform(), 1.0f, 0.5f).SetEase(platform::Ease::Linear);
            }
        });
}

void MoneyManager::ResetMoney() {
    PreferenceStore::DeleteKey(kMoneyKey);
}

void MoneyManager::MoneyCheat() {
    IncreaseMoney(kCheatAmount);
    // Ends the count that IncreaseMoney has just begun, so the label shows the full balance at
    // once.
    UpdateCurrentMoney();
    // The new balance may pay for upgrades that were out of reach.
    if (IncrementalManager* upgrades = IncrementalManager::instance())
        upgrades->CheckAffordability();
}

std::string MoneyManager::MoneyConverter(float value) {
    // Negative values also end here and get no suffix. Above, 1500 becomes 1.5K and 2500000
    // becomes 2.50M.
    if (value < kThousand)
        return platform::ToFixed(value, 1);
    if (value < kMillion)
        return platform::ToFixed(value / kThousand, 1) + "K";
    return platform::ToFixed(value / kMillion, 2) + "M";
}

std::string MoneyManager::MoneyConverterWithDollar(float value) {
    // Amounts under 1 keep two decimals, so 0.25 is not cut to one.
    if (value < 1)
        return "$ " + platform::ToFixed(value, 2);
    if (value < kThousand)
        return "$ " + platform::ToFixed(value, 1);
    if (value < kMillion)
        return "$ " + platform::ToFixed(value / kThousand, 1) + "K";
    return "$ " + platform::ToFixed(value / kMillion, 2) + "M";
}

std::string MoneyManager::DigitlessMoneyConverter(float value) {
    // No fixed number of decimals: 2000 gives 2K, 1500 gives 1.5K.
    if (value < kThousand)
        return platform::ShortestFloat(value);
    if (value < kMillion)
        return platform::ShortestFloat(value / kThousand) + "K";
    return platform::ShortestFloat(value / kMillion) + "M";
}
