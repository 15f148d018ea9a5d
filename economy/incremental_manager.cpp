// IncrementalManager: the model half (stored levels, values and prices of the upgrade items)
// and the button half (labels, affordability, purchases, the row's hiding).
#include "economy/incremental_manager.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_button.h"
#include "economy/money_manager.h"
#include "persistence/player_pref_constants.h"
#include "persistence/preference_store.h"
#include "persistence/save_data.h"
#include "persistence/saving_system.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"
#include "platform/services/rewarded_ads.h"
#include "platform/tween/id_tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/haptic_manager.h"
#include "shell/save_system.h"
#include "stats/stats.h"

// Turns stored upgrade levels into values and prices and runs the row of buttons that sells the
// next level. Values and prices are not cached: each is worked out again from the stored level, so
// a raised level shows up in the next read. At start the manager builds the row if needed, links
// the buttons to itself, and then fills in labels and affordability. A click pays, raises the
// level, relabels, tells the listeners, saves, and checks the whole row again. That order matters,
// because the later steps read the level the earlier ones stored.
const int IncrementalManager::DeactivateButtons =
    platform::Animator::StringToHash("DeactivateButtons");

namespace {

// A purchase is kept at once (the stat levels it raised live in the save file), so a crash after
// it cannot take it back.
void KeepPurchase() {
    // The saving system is reached through the game manager; when either is absent the save step
    // is skipped and the purchase stands as it is.
    const GameManager* game = GameManager::Instance();
    if (auto* saving = game != nullptr ? game->savingSystem.Get() : nullptr)
        saving->Save();
}

}  // namespace

IncrementalManager::IncrementalManager() = default;
IncrementalManager::IncrementalManager(const IncrementalManager& other) = default;
IncrementalManager::~IncrementalManager() = default;

void IncrementalManager::Awake() {
    // Only the instance that wins the first claim goes on to the second. The UpgradeValues slot
    // goes to the latest claimant, so without this test a duplicate would take it over just before
    // being destroyed.
    if (SingletonSlot<IncrementalManager>::ClaimFirst(this, *this,
                                                      SingletonDuplicate::DestroysComponent))
        SingletonSlot<UpgradeValues>::ClaimLatest(this);
}

void IncrementalManager::ReportRoleCallNames() const {
    for (const IncrementalIndex::RoleCallName& role : IncrementalIndex::kRoleCallNames) {
        // A role index past the end of the list gives a null item, which is reported below in the
        // same way as a wrong call name. The loop goes on after an error, so one start reports all
        // the mismatches.
        const auto at = static_cast<std::size_t>(role.index);
        const IncrementalItem* item =
            at < incrementalList.size() ? incrementalList[at].Get() : nullptr;
        if (item != nullptr && item->_callName == role.callName)
            continue;
        platform::Log::Error(gameObject()->name() + ": upgrade item " + std::to_string(role.index) +
                             " must carry the call name \"" + std::string(role.callName) +
                             "\", which by-name lookups use for that upgrade");
    }
}

// An item named "Income" is stored under "IncomeLevel". The key follows the display name, so
// renaming an item makes it start from level 1 again, and two items with the same name would share
// one level.
std::string IncrementalManager::LevelKey(const IncrementalItem& item) {
    return item._name + "Level";
}

const IncrementalItem* IncrementalManager::ItemAt(int index) const {
    // Rejects a negative index, one past the end and an empty list entry alike. The range tests
    // come first, so the entry is read only when it exists. Callers get null after the logged
    // error and choose their own fallback.
    if (index < 0 || index >= static_cast<int>(incrementalList.size()) ||
        !incrementalList[static_cast<std::size_t>(index)]) {
        platform::Log::Error("IncrementalManager: no upgrade item at index " +
                             std::to_string(index));
        return nullptr;
    }
    return incrementalList[static_cast<std::size_t>(index)].Get();
}

int IncrementalManager::IndexOfCallName(std::string_view callName) const {
    for (std::size_t i = 0; i < incrementalList.size(); ++i) {
        // Empty entries are passed over, and the comparison is exact, including upper and lower
        // case.
        if (incrementalList[i] && incrementalList[i]->_callName == callName) {
            return static_cast<int>(i);
        }
    }
    platform::Log::Error("IncrementalManager: no upgrade item has the call name \"" +
                         std::string(callName) + "\"");
    return -1;
}

float IncrementalManager::GetLevel(int index) const {
    const IncrementalItem* item = ItemAt(index);
    // Levels past the item's highest keep growing; a stored level below 1 or past any reach
    // was tampered with.
    constexpr auto kHighest = static_cast<float>(Reusable::Save::PlayerPrefConstants::kMaxLevel);
    // The same 1 stands for a missing item and a missing key, so callers can subtract 1 from the
    // result without going below zero.
    return item != nullptr ? PreferenceStore::GetFloatInRange(LevelKey(*item), 1, 1, kHighest) : 1;
}

float IncrementalManager::GetLevel(std::string_view callName) const {
    const int index = IndexOfCallName(callName);
    // The test keeps -1 away from the index overload, which would log a second error for the same
    // failed lookup.
    return index >= 0 ? GetLevel(index) : 1;
}

void IncrementalManager::SetLevel(int index, float value) {
    if (const IncrementalItem* item = ItemAt(index)) {
        PreferenceStore::SetFloat(LevelKey(*item), value);
    }
}

void IncrementalManager::IncreaseLevel(int index) {
    SetLevel(index, GetLevel(index) + 1);
}

float IncrementalManager::GetValueStep(int index) const {
    const IncrementalItem* item = ItemAt(index);
    return item != nullptr ? item->IncreaseValuePerLevel() : 0.0f;
}

float IncrementalManager::GetValue(int index) const {
    const IncrementalItem* item = ItemAt(index);
    if (item == nullptr)
        return 0;
    // Level 1 is the unraised state, hence the minus 1. With a start value of 10 and a step of 2,
    // level 1 gives 10 and level 4 gives 10 + 3 * 2 = 16.
    return item->InitialValue + (GetLevel(index) - 1) * item->IncreaseValuePerLevel();
}

float IncrementalManager::GetValue(std::string_view callName) const {
    const int index = IndexOfCallName(callName);
    return index >= 0 ? GetValue(index) : 0;
}

float IncrementalManager::PriceCalculateFunction(int index) const {
    const IncrementalItem* item = ItemAt(index);
    if (item == nullptr)
        return 0;
    // This is what going from the current level to the next one costs. With a start price of 100
    // and a step of 50, level 1 costs 100 to leave and level 3 costs 200. It must be read before
    // the level is raised, or it gives the price of the purchase after that.
    return item->InitialPrice() + (GetLevel(index) - 1) * item->IncreasePricePerLevel();
}

// --- the buttons

namespace {

constexpr float kShrunkScale = 0.9f;
constexpr float kScaleTime = 0.5f;
// Where CreateIncrementalButtons places each copy under "Upgrade".
const platform::Vec2 kCreatedButtonPosition{-120, -110};

void SetLabel(const platform::Ref<platform::GameObject>& labelObject, std::string text) {
    if (platform::Text* label = IncrementalButton::Label(labelObject))
        label->SetText(std::move(text));
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get())
        o->SetActive(active);
}

void PlayHeavyImpact() {
    if (HapticManager* haptics = HapticManager::instance())
        haptics->HeavyImpact();
}

// The balance, as MoneyManager::GetCurrentMoney reads it; the same stored value without one.
float Balance() {
    // The fallback lets the row judge affordability in a scene that has no MoneyManager, though
    // the money purchases below still need one.
    const MoneyManager* money = MoneyManager::Instance();
    return money != nullptr ? money->GetCurrentMoney() : Reusable::Save::SaveData::MoneyValue();
}

}  // namespace

bool IncrementalManager::EveryItemHasAButtonTemplate() const {
    // The empty list is ruled out first because all_of is true for an empty range, which would
    // count as a row ready to be built.
    return !incrementalList.empty() &&
           std::all_of(incrementalList.begin(), incrementalList.end(),
                       [](const auto& item) { return item && item->ButtonUI; });
}

int IncrementalManager::UpgradeOf(std::size_t position) const {
    const std::size_t items = incrementalList.size();
    // With 5 items, position 7 belongs to a second row and shows upgrade 7 % 5 = 2. With no items
    // the position is returned unchanged, which avoids a division by zero.
    return static_cast<int>(items > 0 ? position % items : position);
}

void IncrementalManager::Start() {
    // A duplicate is already on its way out; it must not drive the row of the one that stays.
    if (instance() != this)
        return;
    ReportRoleCallNames();
    // A scene that authors no row but gives every item a button template gets its row built.
    if (incrementalButtons.empty() && EveryItemHasAButtonTemplate())
        CreateIncrementalButtons();
    // The authored list stands for what CreateIncrementalButtons would have built: position i
    // is upgrade i (of each row), handled by this manager.
    for (std::size_t i = 0; i < incrementalButtons.size(); ++i) {
        if (IncrementalButton* button = incrementalButtons[i].Get()) {
            button->SetIncrementalManager(this);
            button->index = UpgradeOf(i);
        }
    }
    // Must come before the first UpdateButton call, because ShownLevel reads the evolve level
    // through this reference and otherwise falls back to the stored level.
    if (const GameManager* game = GameManager::Instance())
        evolveStats_ = game->Stats();
    if (auto* stats = evolveStats_.Get())
        stats->OnEvolved.Add(this, &IncrementalManager::EvolveLevelRose);
    // Runs over items, not buttons: UpdateButton itself finds the buttons that show an item, in
    // any row.
    for (std::size_t i = 0; i < incrementalList.size(); ++i) UpdateButton(static_cast<int>(i));
    CheckAffordability();
    const auto* save = Reusable::Save::SaveSystem::Instance();
    // On level 1 the button objects are switched off and the hide trigger is fired at once,
    // without waiting for the game to start.
    if (save != nullptr && save->CurrentLevel() == 1) {
        CloseAllButtons();
        DeactivateUpgradeButtons(false);
    }
    GameManager::OnGameStart.Add(this, &IncrementalManager::DeactivateUpgradeButtons);
}

void IncrementalManager::OnDestroy() {
    // OnGameStart is static and can outlive this manager, so the handler has to be taken off here
    // or the event would later call into a destroyed object.
    GameManager::OnGameStart.Remove(this, &IncrementalManager::DeactivateUpgradeButtons);
    // The reference is empty when Start returned early or found no game manager, and then there is
    // nothing to unsubscribe.
    if (auto* stats = evolveStats_.Get())
        stats->OnEvolved.Remove(this, &IncrementalManager::EvolveLevelRose);
}

float IncrementalManager::ShownLevel(int index) const {
    auto* stats = evolveStats_.Get();
    // Only the label follows the stat here. Prices and the maxed test keep using the stored level,
    // which for evolve can be a different number.
    if (index == IncrementalIndex::Evolve && stats != nullptr)
        return static_cast<float>(stats->GetStatLevel(Dev::Scripts::StatSystem::Stat::Evolve));
    return GetLevel(index);
}

void IncrementalManager::EvolveLevelRose(float /*value*/) {
    // The passed value is not needed, since UpdateButton reads the level again through ShownLevel.
    UpdateButton(IncrementalIndex::Evolve);
}

void IncrementalManager::UpdateButton(int index) {
    for (std::size_t i = 0; i < incrementalButtons.size(); ++i) {
        IncrementalButton* button = incrementalButtons[i].Get();
        // Keeps looping after a match, because with several rows the same upgrade appears on more
        // than one button.
        if (button == nullptr || UpgradeOf(i) != index)
            continue;
        SetLabel(button->LevelText, levelTextPrefix + platform::ShortestFloat(ShownLevel(index)));
        SetLabel(button->PriceText, MoneyManager::MoneyConverter(PriceCalculateFunction(index)));
    }
}

void IncrementalManager::CheckAffordability() {
    // Read once, so the whole row is judged against the same balance.
    const float money = Balance();
    for (std::size_t i = 0; i < incrementalButtons.size(); ++i) {
        IncrementalButton* button = incrementalButtons[i].Get();
        const int index = UpgradeOf(i);
        const IncrementalItem* item = ItemAt(index);
        if (button == nullptr || item == nullptr)
            continue;
        // At or above, not equal, because a stored level can lie past the item's highest.
        const bool maxed = GetLevel(index) >= item->MaxLevel();
        // A balance equal to the price is enough: with 200 in hand, a price of 200 leaves the
        // button open and 201 blocks it. ButtonFunction uses the same limit, so an open button and
        // a successful purchase agree.
        const bool blocked = money < PriceCalculateFunction(index) || maxed;
        platform::Button* clickable = button->button();
        if (clickable != nullptr)
            clickable->SetInteractable(!blocked);
        if (blocked) {
            // Once maxed, the max label stays for the rest of the scene: nothing turns it off.
            if (maxed) {
                SetActive(button->MaxText, true);
                SetActive(button->PriceText, false);
                SetActive(button->MoneyImage, false);
            }
            CloseScaleButton(button->gameObject());
        } else {
            BreatheScaleButton(button->gameObject());
        }
    }
}

void IncrementalManager::BreatheScaleButton(platform::GameObject* button) {
    if (button == nullptr)
        return;
    // The breathing tween never ends by itself, so it has to be killed before a new one starts;
    // CheckAffordability comes through here repeatedly.
    platform::IdTweens::System().Kill(button);
    // A killed tween can leave the button anywhere between 0.9 and 1. Starting again from full
    // size keeps the swing at its whole width; from 0.9 the button would not visibly move at all.
    button->transform()->SetLocalScale(platform::Vec3(1.0f));
    platform::IdTweens::Scale(button->transform(), platform::Vec3(kShrunkScale), kScaleTime)
        .SetEase(platform::Ease::InOutSine)
        .SetLoopPingPong(-1);
}

void IncrementalManager::CloseScaleButton(platform::GameObject* button) {
    if (button == nullptr)
        return;
    // Stops the endless breathing, which would otherwise fight the shrink. The scale is not reset,
    // so a button already at 0.9 stays still when it is found blocked again.
    platform::IdTweens::System().Kill(button);
    platform::IdTweens::Scale(button->transform(), platform::Vec3(kShrunkScale), kScaleTime)
        .SetEase(platform::Ease::InOutSine);
}

// Takes the price as an argument because it belongs to the level before the raise. The level is
// stored before the last two calls, since the label and the floating text both read it back. The
// MoneyManager is used without a null test, so callers must have made sure it exists.
void IncrementalManager::PayAndRaise(int index, float price) {
    MoneyManager* money = MoneyManager::Instance();
    PlayHeavyImpact();
    money->SetCurrentMoney(money->GetCurrentMoney() - price);
    money->UpdateCurrentMoney();
    SetLevel(index, GetLevel(index) + 1);
    UpdateButton(index);
    ShowPurchase(index);
}

void IncrementalManager::ShowPurchase(int index) const {
    // Above the runner's head and a little ahead, where the camera shows it over the squad.
    constexpr platform::Vec3 kAboveRunner{0, 2.5f, 1.5f};
    DamageNumberManager* numbers = DamageNumberManager::instance();
    const MovementController* movement = MovementController::Instance();
    const platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    const IncrementalItem* item = ItemAt(index);
    // The floating text is decoration: when the number manager, the runner or the item is missing,
    // it is left out and the purchase is unaffected.
    if (numbers == nullptr || runner == nullptr || item == nullptr)
        return;
    // Read after the raise, so it is the new level, and cast to int so that no decimals are
    // printed: "Income", " Lv. " and 4 give "Income Lv. 4".
    const int level = static_cast<int>(GetLevel(index));
    numbers->SpawnDamageNumberForCollectable(
        runner->position() + kAboveRunner, true,
        item->_name + purchaseLevelText + std::to_string(level));
}

void IncrementalManager::ButtonFunction(int index) {
    MoneyManager* money = MoneyManager::Instance();
    // Fixed before PayAndRaise, so the amount tested and the amount paid are the same.
    const float price = PriceCalculateFunction(index);
    if (money != nullptr && money->GetCurrentMoney() >= price) {
        PayAndRaise(index, price);
        if (GameManager* game = GameManager::Instance()) {
            // The game is told only after the level is stored, so its handlers can read the new
            // one. The other upgrades raise no event on the game manager.
            if (index == IncrementalIndex::Power)
                game->TriggerPowerButton();
            else if (index == IncrementalIndex::Evolve)
                game->TriggerEvolveButton();
        }
        onUpgradeBought.Invoke(index, GetLevel(index));
        // Saving comes after the game events and the purchase hook, so the stat changes they cause
        // are part of what is written.
        KeepPurchase();
    }
    // Outside the test on purpose: a purchase lowers the balance for the whole row, and a refused
    // click still brings the buttons in line with the current balance.
    CheckAffordability();
}

void IncrementalManager::ButtonFunction(int index, bool isAdButton, bool /*isReward*/) {
    MoneyManager* money = MoneyManager::Instance();
    const float price = PriceCalculateFunction(index);
    // The advertisement branch is taken not only for an ad button but also when the balance falls
    // short or there is no MoneyManager.
    if (money != nullptr && money->GetCurrentMoney() >= price && !isAdButton) {
        PayAndRaise(index, price);
        onUpgradeBought.Invoke(index, GetLevel(index));
        KeepPurchase();
    } else {
        // The reward may come long after the click, or never; it is granted only while this
        // manager still lives.
        platform::Ref<IncrementalManager> self = this;
        // The callback captures the index by value and the manager by reference object, because
        // this call may have returned long before the reward arrives.
        platform::RewardedAds::PlayRewarded(
            [self, index] {
                if (IncrementalManager* manager = self.Get())
                    manager->GetReward(index);
            },
            AdPlacement(index));
    }
    CheckAffordability();
}

const char* IncrementalManager::AdPlacement(int index) {
    // The placements are the ad network's labels for the buttons, kept as they were set up
    // there; two of them do not name the upgrade the button buys.
    switch (index) {
        case IncrementalIndex::FireRange:
            return "range";
        case IncrementalIndex::FireRate:
            return "power";
        case IncrementalIndex::Income:
            return "income";
        case IncrementalIndex::Evolve:
            return "Speed";
        // Power has no case of its own and takes this label, as does an index outside the known
        // roles.
        default:
            return "incrementalButton";
    }
}

// Neither touches the balance nor raises onUpgradeBought, which is kept for purchases paid with
// money. As in a paid purchase, the level is stored before the relabel and the save comes last.
void IncrementalManager::GetReward(int index) {
    PlayHeavyImpact();
    SetLevel(index, GetLevel(index) + 1);
    UpdateButton(index);
    KeepPurchase();
}

void IncrementalManager::CloseAllButtons() {
    for (const platform::Ref<IncrementalButton>& button : incrementalButtons) {
        if (IncrementalButton* b = button.Get())
            b->gameObject()->SetActive(false);
    }
}

// The unnamed bool is there to match the signature of OnGameStart, to which this method is bound.
void IncrementalManager::DeactivateUpgradeButtons(bool /*emp*/) {
    if (platform::Animator* animator = _animator.Get())
        animator->SetTrigger(DeactivateButtons);
}

void IncrementalManager::ChangeUIVisuals(int index) {
    // Changes the item's template, not the buttons already in the row, so it only shows on copies
    // made afterwards.
    if (const IncrementalItem* item = ItemAt(index))
        item->ChangeButton(levelTextPrefix);
}

void IncrementalManager::CreateIncrementalButtons() {
    platform::GameObject* upgrade = platform::FindGameObject("Upgrade");
    for (std::size_t i = 0; i < incrementalList.size(); ++i) {
        const int index = static_cast<int>(i);
        const IncrementalItem* item = ItemAt(index);
        if (item == nullptr)
            continue;
        // The template is dressed before it is copied, so the copy starts with the item's pictures
        // and texts. Without an "Upgrade" object this is skipped and the copy is made with no
        // parent.
        if (upgrade != nullptr)
            ChangeUIVisuals(index);
        platform::GameObject* copy = platform::Instantiate(
            item->ButtonUI, upgrade != nullptr ? upgrade->transform() : nullptr);
        if (copy == nullptr)
            continue;
        copy->SetName(item->Name());
        // Each copy gets the same position, so this line does nothing to spread the buttons apart.
        if (auto* rect = copy->GetComponent<platform::RectTransform>())
            rect->anchoredPosition = kCreatedButtonPosition;
        auto* button = copy->GetComponent<IncrementalButton>();
        if (button == nullptr) {
            platform::Log::Error("IncrementalManager: the button template of \"" + item->Name() +
                                 "\" has no IncrementalButton");
            continue;
        }
        button->SetIncrementalManager(this);
        button->index = index;
        // Appending here lets the later loops of Start treat built buttons just like authored
        // ones.
        incrementalButtons.emplace_back(button);
    }
}
