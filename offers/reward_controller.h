// The reward operations behind the offers: each tags the reward with its advertisement source
// name, raises a counter of the offers record (saved at once) and announces the reward through
// a static event. At start (a timed routine) it hands listeners the saved counters. A
// per-scene component with its own static slot; leans on the record's manager, the scheduler's
// dual-shot event and the upgrade buttons (the strong-vacuum refresh).
#pragma once

#include <functional>
#include <string>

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

    // Emptied each time a controller is created, so listeners of an earlier scene never hear
    // later rewards.
    static inline platform::Event<int> JellyUpgradeAction;
    static inline platform::Event<float> CollectTubeUpgradeAction;
    static inline platform::Event<> StickmanWeaponUpgradeAction;
    static inline platform::Event<> DoubleShoot;
    static inline platform::Event<> OnNewMachineAction;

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
    // The tag of the last reward granted.
    const std::string& AdSource() const { return adSource; }

private:
    platform::Routine StartUpEvents();
    platform::Routine StrongVacuumRoutine();
    // Hides the dual-shot button and raises the dual-shot events.
    void DualReward(const char* source);

    std::string adSource;
};

}  // namespace General::Managers::RewardedScripts
