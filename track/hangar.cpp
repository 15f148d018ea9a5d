// Hangar: the arrival of a runway aircraft (flight to a parking point, then a squad aircraft in
// its place) and the runner's entry (the parked aircraft pop and go to the squad).
//
// An arrival aims at the parking point of `index` when it enters; its replacement takes the
// point and the power of `index` and `runwayAirCraftPowerValue` when its flight ends, so two
// arrivals within one flight both aim at one point and both replacements carry the later power.
#include "track/hangar.h"

#include <array>
#include <string>

#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "aircraft/state_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "shell/haptic_manager.h"
#include "track/runway_air_craft.h"

Hangar::Hangar() = default;
Hangar::Hangar(const Hangar& other) = default;
Hangar::~Hangar() = default;

void Hangar::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("RunwayAirCraft")) {
        if (RunwayAirCraft* runwayAirCraft = other.GetComponent<RunwayAirCraft>())
            TakeRunwayAirCraft(*runwayAirCraft);
    } else if (other.CompareTag("Player")) {
        HandOverToSquad(other);
    }
}

// Every arrival on its way holds a parking point, so a full hangar never aims past its last one.
bool Hangar::IsFull() const {
    return index + arrivalsOnTheWay_ >= static_cast<int>(destPoints.size());
}

void Hangar::TakeRunwayAirCraft(RunwayAirCraft& runwayAirCraft) {
    if (runwayAirCraft.isInBonus)
        return;
    if (IsFull()) {
        platform::Log::Warning(gameObject()->name() + ": the hangar is full; " +
                               runwayAirCraft.gameObject()->name() + " drives past");
        return;
    }
    runwayAirCraft.isInBonus = true;
    runwayAirCraftPowerValue = runwayAirCraft.Health();
    runwayAirCraft.SetHasFlySequenceEnded(false);
    if (platform::BoxCollider* collider = runwayAirCraft.MyCollider())
        collider->SetEnabled(false);
    runwayAirCraft.transform()->SetParent(transform(), true);
    FlyToParkingPoint(runwayAirCraft);
}

// The flight is a child of the hangar, so it ends with the hangar and never lands in a dead one.
void Hangar::FlyToParkingPoint(RunwayAirCraft& runwayAirCraft) {
    platform::Transform* t = runwayAirCraft.transform();
    const platform::Vec3 p = t->position();
    const platform::Vec3 d = GetEmptyPoint();
    const std::array<platform::Vec3, 4> path{p, p + platform::Vec3(0.5f, 0, 1),
                                             d + platform::Vec3(-0.3f, -kArrivalDrop, -0.3f),
                                             d + platform::Vec3(0, -kArrivalDrop, 0)};
    // The turn's target yaw is the y component of the local rotation quaternion read as degrees,
    // so the aircraft ends within a degree of straight.
    const platform::Quat q = t->localRotation();
    platform::Tweens::LocalRotate(t, platform::Vec3(0, q.y, 0), kArrivalSeconds);
    platform::Tweens::Scale(t, kArrivalScale, kArrivalSeconds);
    ++arrivalsOnTheWay_;
    platform::GameObject* arriving = runwayAirCraft.gameObject();
    platform::Tweens::Path(t, path, kArrivalSeconds, platform::PathType::CatmullRom,
                           kArrivalPathResolution)
        .SetLookAt(kArrivalLookAhead, platform::math::kForward)
        .OnComplete([this, arriving] {
            platform::Destroy(arriving);
            --arrivalsOnTheWay_;
            SpawnAirCraft();
        });
}

void Hangar::SpawnAirCraft() {
    PlaneAirCraft* airCraft = GetAirCraftFromPool();
    if (airCraft == nullptr)
        return;
    hangarAirCrafts.push_back(airCraft);
    platform::Transform* t = airCraft->transform();
    t->SetPosition(GetEmptyPoint());
    t->SetRotation(platform::Quat(1, 0, 0, 0));
    t->SetLocalScale(platform::Vec3(kParkedScale));
    t->SetLocalEulerAngles(platform::Vec3(0, kParkedYaw, 0));
    if (auto* states = airCraft->StateController())
        states->ChangeState(states->SpawnState);
    airCraft->SetDamage(runwayAirCraftPowerValue);
    airCraft->SetColliderEnabled(false);
    if (DamageTextChanger* label = airCraft->damageTextChanger.Get())
        label->ChangeText(true);
    index += 1;
}

// A missing parking point reads as the hangar's own position.
platform::Vec3 Hangar::GetEmptyPoint() const {
    if (index >= 0 && index < static_cast<int>(destPoints.size())) {
        if (const platform::Transform* point = destPoints[static_cast<std::size_t>(index)].Get())
            return point->position();
    }
    return transform()->position();
}

PlaneAirCraft* Hangar::GetAirCraftFromPool() const {
    PlanePool* pool = PlanePool::Instance();
    return pool != nullptr ? pool->GetFromPool() : nullptr;
}

void Hangar::ChangeAirCraftsStates() {
    for (const auto& ref : hangarAirCrafts) {
        PlaneAirCraft* airCraft = ref.Get();
        if (airCraft == nullptr)
            continue;
        if (auto* states = airCraft->StateController())
            states->ChangeState(states->SpawnState);
    }
}

// The parked aircraft go to the squad once: a runner that leaves the volume and drives in again
// would hand the same aircraft over a second time, and the squad would shrink them away as the
// aircraft they replace.
void Hangar::HandOverToSquad(const platform::Collider& runner) {
    if (handedOver_)
        return;
    handedOver_ = true;
    onHandedOver.Invoke();
    platform::Log::Message("player entered hangar");
    if (HapticManager* haptics = HapticManager::instance())
        haptics->HeavyImpact();
    ChangeAirCraftsStates();
    if (auto* squad = runner.GetComponentInParent<PlayerAirCraftController>()) {
        squad->AddNewAirCraftsToQueue(hangarAirCrafts, static_cast<int>(hangarAirCrafts.size()));
    }
}
