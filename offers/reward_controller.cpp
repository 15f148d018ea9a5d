// RewardController: the reward operations and the start-up events.
#include "offers/reward_controller.h"

#include "base/singleton.h"
#include "core/movement_controller.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/panel_behaviour.h"
#include "offers/rewarded_counter_manager.h"
#include "offers/rewarded_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace General::Managers::RewardedScripts {
namespace {

// The record's manager; a reward without one is reported and not counted.
RewardedDataManager* Record(const char* reward) {
    RewardedDataManager* manager = RewardedDataManager::Instance();
    if (manager == nullptr) {
        platform::Log::Error(
            std::string("RewardController: ") + reward +
            " needs a RewardedDataManager in the scene; the reward is not counted");
    }
    // Null comes back after the report, so callers just test the result and skip the counter
    // together with any announcement tied to it.
    return manager;
}

}  // namespace

RewardController::RewardController() = default;
RewardController::RewardController(const RewardController& other) = default;
RewardController::~RewardController() = default;

RewardController* RewardController::Instance() {
    return SingletonSlot<RewardController>::Get();
}

void RewardController::Awake() {
    // A duplicate has to leave before the clears below. The events are static and shared, so
    // emptying them from a second controller would cut off everyone listening to the one that
    // stays.
    if (!SingletonSlot<RewardController>::ClaimFirst(this, *this,
                                                     SingletonDuplicate::DestroysComponent))
        return;
    JellyUpgradeAction.Clear();
    CollectTubeUpgradeAction.Clear();
    StickmanWeaponUpgradeAction.Clear();
    DoubleShoot.Clear();
    OnNewMachineAction.Clear();
}

void RewardController::Start() {
    StartRoutine(StartUpEvents());
}

platform::Routine RewardController::StartUpEvents() {
    co_await platform::Wait(kStartUpWait);
    if (const RewardedDataManager* manager = Record("the start-up events")) {
        // Listeners get the saved index itself, not a change. With a saved pool index of 2 this
        // sends 2, and the next LargerPools sends 3, so a handler should set its state from the
        // value instead of adding to it.
        JellyUpgradeAction.Invoke(manager->LargerPoolIndex());
        CollectTubeUpgradeAction.Invoke(static_cast<float>(manager->CloudLevelIndex()));
    }
}

void RewardController::NewVacuumMachineReward() {
    // The tag is set before the record is looked up, so AdSource() changes even when no manager is
    // found and nothing is counted.
    adSource = "newVacuumMachine";
    if (RewardedDataManager* manager = Record("NewVacuumMachineReward")) {
        manager->SetMachineIndex(manager->MachineIndex() + 1);
        OnNewMachineAction.Invoke();
    }
}

void RewardController::DualVacuumReward() {
    DualReward("dualVacuum");
}

void RewardController::DualRainReward() {
    DualReward("dualRain");
}

// Shared by both dual rewards, which differ in their tag alone. No record counter is touched, so
// this works without a RewardedDataManager, and a missing button is simply skipped.
void RewardController::DualReward(const char* source) {
    adSource = source;
    if (platform::GameObject* button = DualShotButton.Get())
        button->SetActive(false);
    RewardedCounterManager::DualShotPopUpRewardedWatched.Invoke();
    DoubleShoot.Invoke();
}

void RewardController::LargerPools() {
    adSource = "largerPoolReward";
    if (RewardedDataManager* manager = Record("LargerPools")) {
        // The counter goes up before the event, because the event reads it back: an index of 1
        // becomes 2 and listeners receive 2.
        manager->SetLargerPoolIndex(manager->LargerPoolIndex() + 1);
        JellyUpgradeAction.Invoke(manager->LargerPoolIndex());
    }
}

void RewardController::UpgradeCloudLevelReward() {
    adSource = "upgradeCloudLevels";
    if (RewardedDataManager* manager = Record("UpgradeCloudLevelReward")) {
        manager->SetCloudLevelIndex(manager->CloudLevelIndex() + 1);
        CollectTubeUpgradeAction.Invoke(static_cast<float>(manager->CloudLevelIndex()));
        platform::Log::Message(std::to_string(manager->CloudLevelIndex()));
    }
}

void RewardController::UpgradeGlovesReward() {
    adSource = "upgradeGloves";
    if (RewardedDataManager* manager = Record("UpgradeGlovesReward"))
        manager->SetGlovesIndex(manager->GlovesIndex() + 1);
}

void RewardController::StrongVacuumReward() {
    StartRoutine(StrongVacuumRoutine());
}

platform::Routine RewardController::StrongVacuumRoutine() {
    adSource = "strongVacuum";
    // Three waits of 0.3 s put the button refresh about 0.9 s after the reward. The upgrade
    // manager is looked up after the waits, so the routine holds no pointer across them.
    for (int step = 0; step < 3; ++step) co_await platform::Wait(kStrongVacuumStep);
    if (IncrementalManager* upgrades = IncrementalManager::instance())
        upgrades->UpdateButton(1);
}

void RewardController::UpgradeDualVacuumMachine() {
    adSource = "UpgradeDualVacuumMachine";
    if (RewardedDataManager* manager = Record("UpgradeDualVacuumMachine"))
        manager->SetEndGameGunIndex(manager->EndGameGunIndex() + 1);
}

void RewardController::Update() {
    // The keys call the operations directly and bypass GrantOffer, so they give no free upgrade
    // level and raise no onOfferRewarded.
    if (platform::Input::GetKeyDown(platform::Key::Z))
        NewVacuumMachineReward();
    if (platform::Input::GetKeyDown(platform::Key::X))
        DualVacuumReward();
}

void RewardController::UpdateReward(RewardedScripts::PopUpPropType propType) {
    // Because this clears the method, a caller that wants a reward for the new offer must assign
    // rewardMethod after this call, not before it.
    rewardMethod = nullptr;
    popUpPropType = propType;
}

RewardController::RewardMethod RewardController::RewardFor(RewardedScripts::PopUpPropType kind) {
    // Nothing is granted here; the returned function does it when called. It may be called much
    // later, after an advertisement, so it holds a Ref instead of a bare `this`: if the controller
    // has been destroyed by then, the call does nothing.
    platform::Ref<RewardController> self = this;
    return [self, kind] {
        if (RewardController* controller = self.Get())
            controller->GrantOffer(kind);
    };
}

void RewardController::GrantOffer(RewardedScripts::PopUpPropType kind) {
    // The operation runs before the report because it sets adSource, which onOfferRewarded passes
    // on. LargerSomethings, for example, is reported with the tag "largerPoolReward".
    switch (kind) {
        case PopUpPropType::DualShot:
            DualVacuumReward();
            break;
        case PopUpPropType::LargerSomethings:
            LargerPools();
            break;
        case PopUpPropType::UpgradeCloudLevel:
            UpgradeCloudLevelReward();
            break;
        case PopUpPropType::UpgradeGloves:
            UpgradeGlovesReward();
            break;
    }
    int raised = -1;
    // At most one upgrade is raised per offer. A matching row that cannot be granted does not end
    // the search, so later rows of the same kind act as fallbacks: with rows (UpgradeGloves, 2)
    // and (UpgradeGloves, 0) and upgrade 2 at its highest level, upgrade 0 gets the level and
    // `raised` becomes 0.
    for (const OfferUpgrade& upgrade : offerUpgrades) {
        if (upgrade.offer == kind && GrantFreeUpgrade(upgrade.upgradeIndex)) {
            raised = upgrade.upgradeIndex;
            break;
        }
    }
    // Raised for a watched offer even when no upgrade could be given; `raised` is then still -1.
    onOfferRewarded.Invoke(kind, adSource, raised);
}

bool RewardController::GrantFreeUpgrade(int index) {
    IncrementalManager* upgrades = IncrementalManager::instance();
    // The index comes from authored data, so it is checked before use. The negative test must
    // precede the cast to std::size_t, which would turn -1 into a huge position. With three
    // upgrades, 0 to 2 pass.
    if (upgrades == nullptr || index < 0 ||
        index >= static_cast<int>(upgrades->incrementalList.size()))
        return false;
    const IncrementalItem* item = upgrades->incrementalList[static_cast<std::size_t>(index)].Get();
    // An empty slot or an upgrade at its highest level gives false, which lets GrantOffer try its
    // next row.
    if (item == nullptr || upgrades->GetLevel(index) >= item->MaxLevel())
        return false;
    // The level goes up first, so the button refresh, the affordability check and the text below
    // all come after the new level is in place.
    upgrades->IncreaseLevel(index);
    upgrades->UpdateButton(index);
    upgrades->CheckAffordability();
    // The gift floats up over the runner, where a purchase shows.
    constexpr platform::Vec3 kAboveRunner{0, 2.5f, 1.5f};
    DamageNumberManager* numbers = DamageNumberManager::instance();
    const MovementController* movement = MovementController::Instance();
    const platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    // The floating text is optional: without a number manager or a runner the level still counts
    // and the result is still true. GetLevel is read again after the increase, so an item named
    // "Income" going from 3 to 4 shows "Income Lv. 4" with the default infix. The cast to int
    // keeps the number whole.
    if (numbers != nullptr && runner != nullptr) {
        numbers->SpawnDamageNumberForCollectable(
            runner->position() + kAboveRunner, true,
            item->Name() + levelTextInfix +
                std::to_string(static_cast<int>(upgrades->GetLevel(index))));
    }
    return true;
}

}  // namespace General::Managers::RewardedScripts
