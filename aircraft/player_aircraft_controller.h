// The runner's squad: four aircraft in four slots behind the runway, launched front first at
// the fire rate while the attack is open, refilled from the pool with damages from a
// four-entry table in rotation; hangar hand-overs and power purchases change the table. Start
// step, run events and timed routines; leans on the pool, the runway and the upgrade model.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class PlaneAirCraft;
class RunwayController;

class PlayerAirCraftController : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    PlayerAirCraftController();
    PlayerAirCraftController(const PlayerAirCraftController& other);
    ~PlayerAirCraftController() override;

    static constexpr int kSlotCount = 4;
    static constexpr float kMoveUpDuration = 0.1f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseStep = 0.1f;

    // The sound's hook: raised each time the front aircraft is sent down the runway.
    static inline platform::Event<> onAirCraftLaunched;
    static constexpr double kPulseWait = 0.1;
    static constexpr double kResumeDelay = 0.6;
    static constexpr int kSwapPathResolution = 10;
    static constexpr float kSwapLookAhead = 0.1f;

    platform::Ref<RunwayController> runwayController;
    platform::Ref<platform::GameObject> runwayModel;
    // Index 0 is the front slot (next to launch), index 3 the back slot.
    std::array<platform::Ref<platform::Transform>, kSlotCount> planesSpawnLocations;
    // The queue: index i stands in slot i; four aircraft from the start step on.
    std::vector<platform::Ref<PlaneAirCraft>> airCraftList;
    // The damage table, one entry per slot index, used in rotation by the back slot.
    std::array<float, kSlotCount> airCraftPowers{};
    // Duration in seconds of a hangar swap.
    float swapAirCraftSpeed = 0.5f;
    // The swap's way into a slot, in the slot's space: out to this x at the aircraft's own depth,
    // then through these points behind the slot, then into the slot from behind.
    float swapSwingOutX = 1;
    std::array<platform::Vec3, 2> swapBehindSlot{platform::Vec3(1, 0, -1),
                                                 platform::Vec3(0, 0, -1.5f)};
    int powerIndex = 0;
    bool isShootStart = false;
    // The fire rate read before the last launch, in launches per second.
    float projectilePerSec = 0;
    // The swap's wait, fixed in the start step.
    double waitForSeconds = 0;

    void Start() override;
    void OnDestroy() override;

    // Hands a hangar's parked aircraft to the squad: launching pauses, they fly into the back
    // slots (the first into slot 3) and their damages enter the table. Works from the list
    // itself as it stands now; at most four aircraft are taken. `countToAdd` (the hangar passes
    // the list's size) is not read: a count that disagreed with the list could only be wrong.
    void AddNewAirCraftsToQueue(const std::vector<platform::Ref<PlaneAirCraft>>& hangarAirCrafts,
                                int countToAdd);
    // OnAttack handler: opens or closes launching and starts a launch loop.
    void AttackOpening(bool isOpen);
    // Power purchase handler: every table entry and waiting aircraft takes the power value,
    // then the queue pulses.
    void SetNewDamages();

    // How many times the launch loop has launched since the start step.
    int LaunchCount() const { return launchCount_; }

private:
    platform::Routine LaunchLoop();
    platform::Routine LaunchPause();
    platform::Routine Swap(std::vector<platform::Ref<PlaneAirCraft>> hangarAirCrafts);
    platform::Routine Pulse();

    void FillQueue();
    void StartLaunchLoop();
    void LaunchFrontAircraft();
    void FillSlot(int slot, PlaneAirCraft& airCraft);
    void AdvancePowerIndex();
    void ChangedQueue() { ++queueVersion_; }

    platform::RoutineId launchLoop_ = 0;
    platform::RoutineId launchPause_ = 0;
    unsigned queueVersion_ = 0;
    int launchCount_ = 0;
};
