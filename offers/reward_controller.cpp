// RewardController: the reward operations and the start-up events.
#include "offers/reward_controller.h"

#include "base/singleton.h"
#include "economy/incremental_manager.h"
#include "economy/panel_behaviour.h"
#include "offers/rewarded_counter_manager.h"
#include "offers/rewarded_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"

namespace General::Managers::RewardedScripts {
namespace {

// The record's manager; a reward without one is reported and not counted.
RewardedDataManager* Record(const char* reward) {
    // The slot is asked on each call and the pointer is not kept, so a manager that has since been
    // destroyed is not reused. Callers must test the result for null, and reward must not be null
    // because it is appended to a string.
    RewardedDataManager* manager = RewardedDataManager::Instance();
    if (manager == nullptr) {
        platform::Log::Error(
            std::string("RewardController: ") + reward +
            " needs a RewardedDataManager in the scene; the reward is not counted");
    }
    return manager;
}

}  // namespace

// These three are defined here, where the full PanelBehaviour and GameObject headers are included;
// the class header only forward-declares both types.
RewardController::RewardController() = default;
RewardController::RewardController(const RewardController& other) = default;
RewardController::~RewardController() = default;

RewardController* RewardController::Instance() {
    return SingletonSlot<RewardController>::Get();
}

void RewardController::Awake() {
    // A refused claim must return before the clearing below. Otherwise a duplicate would wipe the
    // listeners already subscribed for the controller that stays.
    if (!SingletonSlot<RewardController>::ClaimFirst(this, *this,
                                                     SingletonDuplicate::DestroysComponent))
        return;
    // Whatever was subscribed before this point is dropped, so listeners have to subscribe after
    // this step has run.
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
    // The record is looked up after the wait, and without one neither event is raised. With saved
    // counters of 2 and 3, listeners receive 2 and 3.0, the second converted because that event
    // carries a float.
    if (const RewardedDataManager* manager = Record("the start-up events")) {
        JellyUpgradeAction.Invoke(manager->LargerPoolIndex());
        CollectTubeUpgradeAction.Invoke(static_cast<float>(manager->CloudLevelIndex()));
    }
}

void RewardController::NewVacuumMachineReward() {
    adSource = "newVacuumMachine";
    if (RewardedDataManager* manager = Record("NewVacuumMachineReward")) {
        // The counter is stored before the event is raised. The event carries no value, so a
        // listener that reads the record must already find the new index there.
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

// Shared by both dual rewards. It changes no counter, so it works without a record manager.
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
        manager->SetLargerPoolIndex(manager->LargerPoolIndex() + 1);
        // The index is read back from the manager instead of being worked out again, so listeners
        // hear what the record now holds: 2 becomes 3, and 3 is announced.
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

// Raises no event, unlike the pool and cloud rewards, so code that shows the gloves level has to
// read it from the record.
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
    // Three waits of 0.3 seconds, so the refresh comes about 0.9 seconds after the routine begins.
    for (int step = 0; step < 3; ++step) co_await platform::Wait(kStrongVacuumStep);
    // Fetched after the waits, since the upgrade manager may have gone in the meantime; without
    // one the refresh is skipped.
    if (IncrementalManager* upgrades = IncrementalManager::instance())
        upgrades->UpdateButton(1);
}

void RewardController::UpgradeDualVacuumMachine() {
    adSource = "UpgradeDualVacuumMachine";
    if (RewardedDataManager* manager = Record("UpgradeDualVacuumMachine"))
        manager->SetEndGameGunIndex(manager->EndGameGunIndex() + 1);
}

// Both keys run the ordinary reward operations, so pressing Z advances the saved machine index
// just as a granted reward does.
void RewardController::Update() {
    if (platform::Input::GetKeyDown(platform::Key::Z))
        NewVacuumMachineReward();
    if (platform::Input::GetKeyDown(platform::Key::X))
        DualVacuumReward();
}

// Because this empties the reward method, a caller that opens a pop-up has to assign the new
// method after this call, not before it.
void RewardController::UpdateReward(RewardedScripts::PopUpPropType propType) {
    rewardMethod = nullptr;
    popUpPropType = propType;
}

}  // namespace General::Managers::RewardedScripts
