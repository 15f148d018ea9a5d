// RunwayAirCraft: the power scaling at start, the join watch, the join onto the conveyor lane,
// the drive along it and the absorbing of squad aircraft while it stands.
//
// States: standing (no flag) absorbs; joining (isInConveyor, isDead) runs the join sequence;
// driving (HasFlySequenceEnded as well) moves forward each frame; a hangar takes it from there.
#include "track/runway_air_craft.h"

#include "aircraft/aircraft_model_changer.h"
#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "base/upgrade_values.h"
#include "core/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "shell/haptic_manager.h"
#include "track/hit_flash.h"

RunwayAirCraft::RunwayAirCraft() = default;
RunwayAirCraft::RunwayAirCraft(const RunwayAirCraft& other) = default;
RunwayAirCraft::~RunwayAirCraft() = default;

void RunwayAirCraft::Start() {
    ScalePowerByUpgrade();
    ShowPower();
    StartRoutine(JoinWatch());
}

// Each power level above 1 takes 1 to 5 off a positive power and 6 to 11 off a negative one,
// so runway aircraft get harder to win as the squad gets stronger.
void RunwayAirCraft::ScalePowerByUpgrade() {
    const float level = UpgradeValues::Level(IncrementalIndex::Power);
    const int r = health < 0 ? platform::Random::Range(6, 12) : platform::Random::Range(1, 6);
    health -= (level - 1.0f) * static_cast<float>(r);
}

void RunwayAirCraft::ShowPower() {
    if (DamageTextChanger* label = textChanger.Get())
        label->SetDamageText(health);
    if (AirCraftModelChanger* models = airCraftModelChanger.Get())
        models->ChangeModelByDamage(health);
}

// Power is read at every check, so a standing aircraft pushed above 0 after the runner came near
// still joins at the next check.
platform::Routine RunwayAirCraft::JoinWatch() {
    while (!isInConveyor) {
        if (RunnerIsNear() && health > 0)
            Join();
        co_await platform::Wait(kJoinCheckSeconds);
    }
}

bool RunwayAirCraft::RunnerIsNear() const {
    const PlayerController* runner = PlayerController::Instance();
    if (runner == nullptr)
        return false;
    return transform()->position().z <= runner->transform()->position().z + takeDistance;
}

void RunwayAirCraft::Join() {
    isInConveyor = true;
    isDead = true;
    if (platform::BoxCollider* collider = myCollider.Get())
        collider->SetEnabled(false);
    if (platform::Transform* stand = bottomModel.Get())
        platform::Tweens::Scale(stand, platform::Vec3(0), kStandShrinkSeconds);
    platform::Transform* t = transform();
    platform::Vec3 p = t->position();
    p.y = kConveyorHeight;
    t->SetPosition(p);
    shortPathPoints = {p, platform::Vec3(kLaneEntryX, p.y, p.z + 1.5f),
                       platform::Vec3(kConveyorX, p.y, p.z + 5.0f)};

    // Without a model to turn, the path still starts after the turn's 0.2 s.
    platform::Sequence join = platform::Tweens::NewSequence();
    if (platform::Transform* model = ActiveModel())
        join.Append(platform::Tweens::LocalRotate(model, platform::Vec3(0), kModelTurnSeconds));
    else
        join.AppendInterval(kModelTurnSeconds);
    join.Append(platform::Tweens::Path(t, shortPathPoints, kJoinPathSeconds,
                                       platform::PathType::CatmullRom, kJoinPathResolution)
                    .SetEase(platform::Ease::Linear)
                    .SetLookAt(kJoinLookAhead, platform::math::kForward));
    join.SetTarget(this).OnComplete([this] { EnterConveyor(); });
    onJoinedConveyor.Invoke();
}

// On the lane it belongs to the world, faces straight down the track and is detectable again, so
// the hangar's volume sees it arrive.
void RunwayAirCraft::EnterConveyor() {
    platform::Transform* t = transform();
    t->SetParent(nullptr, true);
    t->SetRotation(platform::math::LookRotation(platform::math::kForward));
    if (platform::Transform* model = ActiveModel())
        model->SetRotation(platform::Quat(1, 0, 0, 0));
    SetHasFlySequenceEnded(true);
    if (platform::BoxCollider* collider = myCollider.Get())
        collider->SetEnabled(true);
}

void RunwayAirCraft::Update() {
    if (!HasFlySequenceEnded())
        return;
    platform::Transform* t = transform();
    const float step = static_cast<float>(speed) * platform::Time::deltaTime();
    t->SetPosition(t->position() + t->forward() * step);
}

void RunwayAirCraft::OnTriggerEnter(platform::Collider& other) {
    if (isDead)
        return;
    if (PlaneAirCraft* airCraft = other.GetComponent<PlaneAirCraft>())
        Absorb(*airCraft);
}

void RunwayAirCraft::Absorb(PlaneAirCraft& airCraft) {
    if (HapticManager* haptics = HapticManager::instance())
        haptics->MediumImpact();
    health += airCraft.Damage();
    ShowPower();
    PulseActiveModel();
    if (HitFlash* flash = GetComponent<HitFlash>())
        flash->Flash();
    if (PlanePool* pool = PlanePool::Instance())
        pool->ReturnToPool(&airCraft, false);
}

void RunwayAirCraft::PulseActiveModel() {
    platform::Transform* model = ActiveModel();
    if (model == nullptr)
        return;
    const platform::Vec3 rest = stockScale;
    platform::Tweens::Scale(model, upScale, kPulseSeconds).OnComplete([model, rest] {
        platform::Tweens::Scale(model, rest, kPulseSeconds);
    });
}

platform::Transform* RunwayAirCraft::ActiveModel() const {
    for (const auto& ref : airCraftModel) {
        platform::Transform* model = ref.Get();
        if (model != nullptr && model->gameObject()->activeSelf())
            return model;
    }
    platform::Log::Message("no active model found");
    return nullptr;
}
