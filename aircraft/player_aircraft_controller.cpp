// The squad's queue, launch loop, hangar swap and power pulse.
//
// Launch loop state: isShootStart (tested at its start and after every wait) and the queue.
// Each pass reads the fire rate, launches airCraftList[0], moves the others up one slot and
// refills the back slot with the table entry at powerIndex. At most one loop runs: starting a
// loop stops the one before it, so reopening the attack or two hangars in a row never doubles
// the fire rate.
#include "aircraft/player_aircraft_controller.h"

#include <algorithm>
#include <array>

#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/runway_controller.h"
#include "aircraft/state_controller.h"
#include "base/upgrade_values.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

// Keeps up to four aircraft waiting in slots and feeds them to the runway one at a time, taking
// replacements from PlanePool. airCraftList holds the waiting aircraft front first, while
// airCraftPowers and powerIndex decide the damage of a refill. Coroutines share this state: the
// launch loop shifts the queue, a hangar hand-over pauses that loop and later writes its newcomers
// into the list, and the power pulse gives up once queueVersion_ moves. Start fills the queue
// before applying the power upgrade, because the upgrade also writes to aircraft already queued.
PlayerAirCraftController::PlayerAirCraftController() = default;
PlayerAirCraftController::PlayerAirCraftController(const PlayerAirCraftController& other) = default;
PlayerAirCraftController::~PlayerAirCraftController() = default;

void PlayerAirCraftController::Start() {
    GameManager::OnAttack.Add(this, &PlayerAirCraftController::AttackOpening);
    if (GameManager* game = GameManager::Instance()) {
        game->OnClickPowerButton.Add(this, &PlayerAirCraftController::SetNewDamages);
    }
    FillQueue();
    // Swap waits on this copy, so changing swapAirCraftSpeed after the start alters its tweens but
    // not its wait.
    waitForSeconds = swapAirCraftSpeed;
    SetNewDamages();
}

// Slot i gets table entry i directly; powerIndex is left alone and only serves later refills. An
// aircraft whose slot is null still joins the queue, where it stands.
void PlayerAirCraftController::FillQueue() {
    PlanePool* pool = PlanePool::Instance();
    for (int i = 0; i < kSlotCount && pool != nullptr; ++i) {
        PlaneAirCraft* a = pool->GetFromPool();
        if (a == nullptr)
            break;
        platform::Transform* slot = planesSpawnLocations[static_cast<std::size_t>(i)].Get();
        platform::Transform* t = a->transform();
        if (slot != nullptr) {
            t->SetPositionAndRotation(slot->position(), slot->rotation());
            t->SetParent(slot, true);
        }
        a->SetDamage(airCraftPowers[static_cast<std::size_t>(i)]);
        if (auto* states = a->StateController())
            states->ChangeState(states->SpawnState);
        airCraftList.push_back(a);
    }
    if (static_cast<int>(airCraftList.size()) < kSlotCount) {
        platform::Log::Error(gameObject()->name() + ": the squad found no aircraft pool to fill " +
                             "its four slots from");
    }
    ChangedQueue();
}

void PlayerAirCraftController::OnDestroy() {
    // The run events are static and outlive this scene object.
    GameManager::OnAttack.Remove(this, &PlayerAirCraftController::AttackOpening);
    if (GameManager* game = GameManager::Instance()) {
        game->OnClickPowerButton.Remove(this, &PlayerAirCraftController::SetNewDamages);
    }
}

void PlayerAirCraftController::AdvancePowerIndex() {
    // Wraps within the table: with four slots the index runs 0, 1, 2, 3, 0.
    powerIndex = powerIndex + 1 > kSlotCount - 1 ? 0 : powerIndex + 1;
}

// Overwrites the whole table with one value, including damages a hangar swap stored there. Without
// live upgrade values the table stays as it is and only the pulse plays.
void PlayerAirCraftController::SetNewDamages() {
    if (UpgradeValues::Live() != nullptr) {
        const float p = UpgradeValues::Value(IncrementalIndex::Power);
        for (std::size_t i = 0; i < airCraftPowers.size(); ++i) {
            airCraftPowers[i] = p;
            // The queue can be shorter than the table when the pool ran out.
            if (i < airCraftList.size()) {
                if (PlaneAirCraft* a = airCraftList[i].Get())
                    a->SetDamage(p);
            }
        }
    }
    StartRoutine(Pulse());
}

platform::Routine PlayerAirCraftController::Pulse() {
    // A wave down the queue, front to back; it ends where the queue changed under it.
    const unsigned version = queueVersion_;
    // Indexed with a fresh size test, since the list may change during the wait and would
    // invalidate an iterator.
    for (std::size_t i = 0; i < airCraftList.size(); ++i) {
        if (PlaneAirCraft* a = airCraftList[i].Get()) {
            platform::Transform* t = a->transform();
            platform::Tweens::Scale(t, kPulseScale, kPulseStep).OnComplete([t] {
                platform::Tweens::Scale(t, 1.0f, kPulseStep);
            });
        }
        co_await platform::Wait(kPulseWait);
        if (queueVersion_ != version)
            co_return;
    }
}

// Closing also goes through a restart: the running loop is stopped, and the new one sees
// isShootStart false and ends at once.
void PlayerAirCraftController::AttackOpening(bool isOpen) {
    isShootStart = isOpen;
    StartLaunchLoop();
}

void PlayerAirCraftController::StartLaunchLoop() {
    if (launchLoop_ != 0)
        StopRoutine(launchLoop_);
    launchLoop_ = StartRoutine(LaunchLoop());
}

platform::Routine PlayerAirCraftController::LaunchLoop() {
    while (isShootStart) {
        const PlayerController* player = PlayerController::Instance();
        projectilePerSec = player != nullptr ? player->FireRate() : 0.0f;
        if (projectilePerSec <= 0) {
            // No launches at a rate of zero; the rate is read again next frame, so a door that
            // raises it restarts the stream.
            co_await platform::NextFrame();
            continue;
        }
        LaunchFrontAircraft();
        // A rate of 4 gives 0.25 seconds between launches. The rate was read before the wait, so a
        // change takes effect from the next pass.
        co_await platform::Wait(1.0 / projectilePerSec);
    }
}

// An empty queue returns before the refill. A null front entry is dropped without counting as a
// launch, and the queue still moves up.
void PlayerAirCraftController::LaunchFrontAircraft() {
    if (airCraftList.empty())
        return;
    PlaneAirCraft* a = airCraftList.front().Get();
    airCraftList.erase(airCraftList.begin());
    ChangedQueue();
    if (a != nullptr) {
        // Must come before the state change: LaunchState reads the runway on entry and, finding
        // none, sends the aircraft straight into flight.
        a->SetRunwayController(runwayController.Get());
        if (auto* states = a->StateController())
            states->ChangeState(states->LaunchState);
        if (platform::GameObject* model = runwayModel.Get()) {
            a->transform()->SetParent(model->transform(), true);
        }
        ++launchCount_;
        onAirCraftLaunched.Invoke();
    }
    // The front is already erased, so a full queue of four leaves three to move into slots 0 to 2,
    // freeing slot 3 for the refill.
    const int moved = std::min<int>(static_cast<int>(airCraftList.size()), kSlotCount - 1);
    for (int i = 0; i < moved; ++i) {
        PlaneAirCraft* m = airCraftList[static_cast<std::size_t>(i)].Get();
        platform::Transform* slot = planesSpawnLocations[static_cast<std::size_t>(i)].Get();
        if (m == nullptr || slot == nullptr)
            continue;
        m->transform()->SetParent(slot, true);
        // The slot is now the parent, so local zero is the slot's own position.
        platform::Tweens::LocalMove(m->transform(), platform::Vec3(0, 0, 0), kMoveUpDuration);
    }
    PlanePool* pool = PlanePool::Instance();
    PlaneAirCraft* b = pool != nullptr ? pool->GetFromPool() : nullptr;
    if (b == nullptr)
        return;
    airCraftList.push_back(b);
    FillSlot(kSlotCount - 1, *b);
}

// The damage comes from powerIndex, not slotIndex, so successive refills of the back slot cycle
// through the table.
void PlayerAirCraftController::FillSlot(int slotIndex, PlaneAirCraft& b) {
    platform::Transform* slot = planesSpawnLocations[static_cast<std::size_t>(slotIndex)].Get();
    platform::Transform* t = b.transform();
    if (slot != nullptr)
        t->SetPositionAndRotation(slot->position(), slot->rotation());
    if (auto* states = b.StateController())
        states->ChangeState(states->SpawnState);
    if (slot != nullptr)
        t->SetParent(slot, true);
    b.SetDamage(airCraftPowers[static_cast<std::size_t>(powerIndex)]);
    AdvancePowerIndex();
}

// The length of the list decides how many are swapped; the count argument is ignored.
void PlayerAirCraftController::AddNewAirCraftsToQueue(
    const std::vector<platform::Ref<PlaneAirCraft>>& hangarAirCrafts, int /*countToAdd*/) {
    std::vector<platform::Ref<PlaneAirCraft>> handed = hangarAirCrafts;
    // Swap computes slot 3 - j, so a fifth aircraft would give slot -1 and index outside the slot
    // array.
    if (handed.size() > kSlotCount) {
        platform::Log::Warning(gameObject()->name() + ": a hangar handed over " +
                               std::to_string(handed.size()) + " aircraft; the squad takes " +
                               std::to_string(kSlotCount));
        handed.resize(kSlotCount);
    }
    // A new pause replaces one still running, so the latest hand-over decides when launching
    // resumes.
    if (launchPause_ != 0)
        StopRoutine(launchPause_);
    // Launching stops for the swap because Swap writes by slot index after its wait; a launch in
    // between would shift the queue under those indices.
    launchPause_ = StartRoutine(LaunchPause());
    StartRoutine(Swap(handed));
    for (const auto& ref : handed) {
        if (PlaneAirCraft* a = ref.Get()) {
            if (auto* label = a->damageTextChanger.Get())
                label->ChangeText(false);
        }
    }
}

platform::Routine PlayerAirCraftController::LaunchPause() {
    isShootStart = false;
    if (launchLoop_ != 0)
        StopRoutine(launchLoop_);
    // Zero marks that no loop is held, so StartLaunchLoop has nothing to stop when the pause ends.
    launchLoop_ = 0;
    co_await platform::Wait(swapAirCraftSpeed + kResumeDelay);
    isShootStart = true;
    launchPause_ = 0;
    StartLaunchLoop();
}

// Takes the list by value because the coroutine reads it again after its wait, when the caller's
// vector may be gone.
platform::Routine PlayerAirCraftController::Swap(
    std::vector<platform::Ref<PlaneAirCraft>> hangarAirCrafts) {
    // Hangar aircraft j takes slot 3 - j: the replaced queue aircraft shrinks away under the
    // squad, the newcomer swings out to the right, curves behind its slot and settles in.
    const int n = static_cast<int>(hangarAirCrafts.size());
    for (int j = 0; j < n; ++j) {
        const int k = kSlotCount - 1 - j;
        if (static_cast<std::size_t>(k) < airCraftList.size()) {
            if (PlaneAirCraft* old = airCraftList[static_cast<std::size_t>(k)].Get()) {
                // Taken off its slot, the old aircraft no longer shares a parent with the
                // newcomer.
                old->transform()->SetParent(transform(), true);
                platform::Tweens::Scale(old->transform(), 0.0f, swapAirCraftSpeed);
            }
        }
        PlaneAirCraft* h = hangarAirCrafts[static_cast<std::size_t>(j)].Get();
        platform::Transform* slot = planesSpawnLocations[static_cast<std::size_t>(k)].Get();
        if (h == nullptr || slot == nullptr)
            continue;
        platform::Transform* t = h->transform();
        t->SetParent(slot, true);
        // Read after the reparenting, so the path starts from the newcomer's present place
        // expressed in the slot's space.
        const platform::Vec3 l = t->localPosition();
        const std::array<platform::Vec3, 5> path{l, platform::Vec3(swapSwingOutX, 0, l.z),
                                                 swapBehindSlot[0], swapBehindSlot[1],
                                                 platform::Vec3(0, 0, 0)};
        platform::Tweens::LocalPath(t, path, swapAirCraftSpeed, platform::PathType::CatmullRom,
                                    kSwapPathResolution)
            .SetLookAt(kSwapLookAhead);
    }
    co_await platform::Wait(waitForSeconds);
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(kSlotCount - 1 - j);
        PlaneAirCraft* h = hangarAirCrafts[static_cast<std::size_t>(j)].Get();
        if (k >= airCraftList.size() || h == nullptr)
            continue;
        // Until this point the list still holds the replaced aircraft. Two newcomers take entries
        // 3 and 2 and move powerIndex on by two, for example from 1 to 3.
        airCraftList[k] = h;
        // Storing the hangar damage lets later refills repeat it until the next power upgrade
        // overwrites the table.
        airCraftPowers[k] = h->Damage();
        AdvancePowerIndex();
    }
    ChangedQueue();
}
