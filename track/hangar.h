// A hangar at the end of the conveyor lane: each runway aircraft driving in flies to a parking
// point and a squad aircraft of its power takes its place; the runner driving in hands the parked
// aircraft to the squad. Physics phase (trigger enter) and tween completions; leans on the runway
// aircraft, the pool, the aircraft states, the squad and haptics.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class PlaneAirCraft;
class RunwayAirCraft;

class Hangar : public platform::Component {
public:
    static constexpr float kArrivalSeconds = 0.75f;

    // The sound's hook: raised once per hangar when the runner takes over its aircraft.
    static inline platform::Event<> onHandedOver;
    static constexpr float kArrivalScale = 0.6f;
    static constexpr int kArrivalPathResolution = 10;
    static constexpr float kArrivalLookAhead = 0.1f;
    // The arriving aircraft settles this far below its parking point.
    static constexpr float kArrivalDrop = 0.39f;
    static constexpr float kParkedScale = 1.5f;
    static constexpr float kParkedYaw = 45.0f;

    // Copied out of line: the referenced types are only declared here.
    Hangar();
    Hangar(const Hangar& other);
    ~Hangar() override;

    // The parking points in filling order; their count is the hangar's capacity (at most the
    // squad's four slots).
    std::vector<platform::Ref<platform::Transform>> destPoints;
    // The parked aircraft in arrival order; authored ones count as parked from the start.
    std::vector<platform::Ref<PlaneAirCraft>> hangarAirCrafts;
    // The parking point the next arrival takes; counts completed arrivals and only grows.
    std::int32_t index = 0;
    // The power of the runway aircraft that arrived last.
    float runwayAirCraftPowerValue = 0;

    void OnTriggerEnter(platform::Collider& other) override;

    // Parks a squad aircraft of the last arrival's power at the next parking point.
    void SpawnAirCraft();
    // The world position of the parking point the next arrival takes.
    platform::Vec3 GetEmptyPoint() const;
    PlaneAirCraft* GetAirCraftFromPool() const;
    // Every parked aircraft pops in its spawn state, in list order.
    void ChangeAirCraftsStates();

private:
    void TakeRunwayAirCraft(RunwayAirCraft& runwayAirCraft);
    void FlyToParkingPoint(RunwayAirCraft& runwayAirCraft);
    void HandOverToSquad(const platform::Collider& runner);
    bool IsFull() const;

    // Runway aircraft taken whose flight to a parking point has not ended yet.
    int arrivalsOnTheWay_ = 0;
    bool handedOver_ = false;
};
