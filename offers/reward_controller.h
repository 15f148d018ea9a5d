// The reward operations behind the offers: each tags the reward with its advertisement source
// name, raises a counter of the offers record (saved at once) and announces the reward through
// a static event; a watched offer grants its kind's operation and, in this game, a free level of
// the upgrade authored for the kind. At start (a timed routine) it hands listeners the saved
// counters. A per-scene component with its own static slot; leans on the record's manager, the
// scheduler's dual-shot event and the incremental upgrades.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "offers/pop_up_type_data.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class PanelBehaviour;
namespace platform {
class GameObject;
}

namespace General::Managers::RewardedScripts {

// What a watched offer of one kind gives in this game besides its record counter: one free
// level of the incremental upgrade `upgradeIndex` (0 fire range, 1 fire rate, 2 income, ...).
struct OfferUpgrade {
    RewardedScripts::PopUpPropType offer = RewardedScripts::PopUpPropType::DualShot;
    int upgradeIndex = 0;
};

class RewardController : public platform::Component {
public:
    using RewardMethod = std::function<void()>;
    // The start-up events wait this long, so listeners that subscribe in their own start
    // steps hear them.
    static constexpr double kStartUpWait = 0.05;
    // The strong-vacuum refresh waits this long three times.
    static constexpr double kStrongVacuumStep = 0.3;

    // The live controller; a destroyed one reads as null.
    static RewardController* Instance();

    // The kind of the offer on show; set when a pop-up opens.
    RewardedScripts::PopUpPropType popUpPropType = RewardedScripts::PopUpPropType::DualShot;
    // Granted when the offer's advertisement completes; cleared whenever a pop-up opens.
    RewardMethod rewardMethod;
    // --- authored
    platform::Ref<PanelBehaviour> panelBehaviour;  // no behaviour reads it
    platform::Ref<platform::GameObject> DualShotButton;
    // The free upgrade level of each offer kind; a kind not listed grants its operation only.
    std::vector<OfferUpgrade> offerUpgrades;
    // Between the upgrade's name and its new level in the number shown over the runner.
    std::string levelTextInfix = " Lv. ";

    // Emptied each time a controller is created, so listeners of an earlier scene never hear
    // later rewards.
    static inline platform::Event<int> JellyUpgradeAction;
    static inline platform::Event<float> CollectTubeUpgradeAction;
    static inline platform::Event<> StickmanWeaponUpgradeAction;
    static inline platform::Event<> DoubleShoot;
    static inline platform::Event<> OnNewMachineAction;
    // The run report's hook: a watched offer's reward was granted, with the kind, the reward's
    // source tag and the upgrade it raised (-1 for none). Static and never cleared by a scene.
    static inline platform::Event<RewardedScripts::PopUpPropType, const std::string&, int>
        onOfferRewarded;

    RewardController();
    RewardController(const RewardController& other);
    ~RewardController() override;

    // A second live controller removes itself (the component only); the one that stays
    // empties the five reward events.
    void Awake() override;
    void Start() override;
    // The developer keys: Z a new machine, X the dual shot, each on the frame it is pressed.
    void Update() override;

    // The reward operations.
    void NewVacuumMachineReward();
    void DualVacuumReward();
    void DualRainReward();
    void LargerPools();
    void UpgradeCloudLevelReward();
    void UpgradeGlovesReward();
    void StrongVacuumReward();
    void UpgradeDualVacuumMachine();

    // Clears the reward method and records the offer kind.
    void UpdateReward(RewardedScripts::PopUpPropType propType);
    // The reward a watched offer of `kind` grants: the reward operation that matches the kind
    // (the dual shot, the larger pools, the cloud level or the gloves), then its free upgrade.
    RewardMethod RewardFor(RewardedScripts::PopUpPropType kind);
    // The tag of the last reward granted.
    const std::string& AdSource() const { return adSource; }

private:
    platform::Routine StartUpEvents();
    platform::Routine StrongVacuumRoutine();
    // Hides the dual-shot button and raises the dual-shot events.
    void DualReward(const char* source);
    // Grants `kind`'s operation and free upgrade, and tells the report.
    void GrantOffer(RewardedScripts::PopUpPropType kind);
    // One free level of upgrade `index` while it is below its highest level; false otherwise.
    bool GrantFreeUpgrade(int index);

    std::string adSource;
};

}  // namespace General::Managers::RewardedScripts
