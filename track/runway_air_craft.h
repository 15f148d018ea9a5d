// A runway aircraft: a large aircraft on its stand that absorbs squad aircraft as power, leaves
// for the conveyor lane once the runner is near and its power is above 0, and drives along it to
// a hangar. Start step, a timed routine (the join watch), Update (the drive), trigger contacts;
// leans on the pool, the upgrade model, the runner, label, model changer, haptics and tweens.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class BoxCollider;
}
class AirCraftModelChanger;
class DamageTextChanger;
class PlaneAirCraft;

class RunwayAirCraft : public platform::Component {
public:
    // The conveyor lane runs along world x = -3.2; the join path enters it at x = -2.2.
    static constexpr float kConveyorX = -3.2f;
    static constexpr float kLaneEntryX = -2.2f;
    static constexpr float kConveyorHeight = 0.35f;
    static constexpr double kJoinCheckSeconds = 0.2;
    static constexpr float kStandShrinkSeconds = 0.1f;
    static constexpr float kModelTurnSeconds = 0.2f;
    static constexpr float kJoinPathSeconds = 0.4f;
    static constexpr int kJoinPathResolution = 10;
    static constexpr float kJoinLookAhead = 0.4f;
    static constexpr float kPulseSeconds = 0.1f;

    // The run report's hook: raised once for each runway aircraft, when it leaves its stand to
    // join the conveyor. Static, so it outlives scenes; its subscribers remove themselves.
    static inline platform::Event<> onJoinedConveyor;

    // Copied out of line: the referenced types are only declared here.
    RunwayAirCraft();
    RunwayAirCraft(const RunwayAirCraft& other);
    ~RunwayAirCraft() override;

    // Forward speed on the conveyor, world units per second.
    std::int32_t speed = 0;
    platform::Ref<DamageTextChanger> textChanger;
    platform::Ref<platform::BoxCollider> myCollider;
    // The alternative models; the active one is the first whose own object is active.
    std::vector<platform::Ref<platform::Transform>> airCraftModel;
    platform::Ref<AirCraftModelChanger> airCraftModelChanger;
    // The power (may be negative); lowered by the power upgrade at start and raised by every
    // squad aircraft absorbed while standing.
    float health = 0;
    // The stand, shrunk away when the aircraft leaves it.
    platform::Ref<platform::Transform> bottomModel;
    // Authored with the aircraft; no behaviour reads it.
    std::array<platform::Vec3, 5> pathPoints{};
    // The join path, rewritten at each join.
    std::array<platform::Vec3, 3> shortPathPoints{};
    // Set when it leaves its stand; from then on it absorbs nothing.
    bool isDead = false;
    // Rest and peak scale of the active model's hit pulse.
    platform::Vec3 stockScale{1.5f, 1.5f, 1.5f};
    platform::Vec3 upScale{2.0f, 2.0f, 2.0f};

private:
    // True while it drives along the conveyor.
    bool hasFlySequenceEnded_ = false;

public:
    // How far ahead of the runner, along z, it leaves its stand.
    float takeDistance = 0;
    // It has left its stand.
    bool isInConveyor = false;
    // Set by the hangar that takes it.
    bool isInBonus = false;

    float Health() const { return health; }
    platform::BoxCollider* MyCollider() const { return myCollider.Get(); }
    // The hangar clears it when it takes the aircraft, which stops the drive.
    void SetHasFlySequenceEnded(bool value) { hasFlySequenceEnded_ = value; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool HasFlySequenceEnded() const { return hasFlySequenceEnded_; }

    void ScalePowerByUpgrade();
    void ShowPower();
    platform::Routine JoinWatch();
    bool RunnerIsNear() const;
    void Join();
    void EnterConveyor();
    void Absorb(PlaneAirCraft& airCraft);
    void PulseActiveModel();
    // The model shown now, or null (logged) when none is.
    platform::Transform* ActiveModel() const;
};
