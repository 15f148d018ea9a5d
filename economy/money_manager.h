// The money balance: earned (times the income upgrade), spent, kept in the preference store
// ("money") as the one balance every reader and writer goes through, shown on a label in a
// short form that counts up over an authored time after an earning; remembers this run's
// earnings for the result panel. Registers on creation; the count runs in the update step.
#pragma once

#include <string>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class GameManager;
namespace platform {
class Text;
}

class MoneyManager : public platform::Component {
public:
    // Registers before the level content is created, so pick-ups find it.
    static constexpr int kExecutionOrder = ExecutionOrder::kMoneyManager;

    // Authored, not read by any operation.
    platform::Ref<GameManager> gameManager;
    // Panel around the balance label; ScaleUpMoneyUI pulses it.
    platform::Ref<platform::GameObject> moneyUIPanel;
    // Shows the balance.
    platform::Ref<platform::Text> moneyText;
    // Authored, not read by any operation.
    platform::Ref<platform::GameObject> MoneyTextObj;
    // The live money manager of the current scene; never cleared.
    static MoneyManager* Instance() { return SingletonSlot<MoneyManager>::Get(); }
    // Earned in this run (since the scene was loaded), after the income multiplier.
    float inGameMoney = 0;
    // Authored: seconds the label takes to count up to the balance after an earning, easing
    // out (0: it shows the new balance at once).
    float rollSeconds = 0;

    MoneyManager() = default;
    // Out of line: the referenced types are only forward-declared here.
    MoneyManager(const MoneyManager& other);
    ~MoneyManager() override;

    // A second live manager destroys itself (the component only).
    void Awake() override;
    // Shows the balance.
    void Start() override;
    // Counts the label on towards the balance; developer shortcut: MoneyCheat every frame the
    // "a" key is held.
    void Update() override;

    // Earns `value` times income; the label counts up to the new balance over rollSeconds,
    // continuing from what it shows when an earlier count is still running.
    void IncreaseMoney(float value);
    void DecreaseMoney(float value);
    // The balance: the stored preference "money", the only copy there is, so a purchase, the
    // affordability check, the label and other writers of the store can never disagree.
    float GetCurrentMoney() const;
    // Stores `value` as the balance (the label is left as it is).
    void SetCurrentMoney(float value);
    void MoneyCollected(int _moneyCollectedValue);
    // Shows the balance at once, ending a running count.
    void UpdateCurrentMoney();
    // What the label shows now: the balance, or a step of the count towards it.
    float ShownMoney() const { return shownMoney_; }
    // Scales the panel to 1.2 over 0.5 s, then back to 1 over 0.5 s, both linear.
    void ScaleUpMoneyUI();
    void ResetMoney();
    // Earns 10,000,000 (times income), refreshes the label and re-checks which upgrade
    // buttons are affordable.
    void MoneyCheat();

    static std::string MoneyConverter(float value);
    static std::string MoneyConverterWithDollar(float value);
    static std::string DigitlessMoneyConverter(float value);

private:
    void RollLabelTo(float balance);
    void AdvanceRoll(float seconds);
    void Show(float value);

    float shownMoney_ = 0;
    float rollFrom_ = 0;
    float rollTo_ = 0;
    float rollAge_ = 0;
    bool rolling_ = false;
};
