// The aircraft entity: its damage (which also picks its model and prints its label) and the
// parts the states, the squad and the targets reach. Written by the squad, hangar, flag roll and
// pool; read by targets on trigger contact with its collider.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class BoxCollider;
class ParticleSystem;
}  // namespace platform
namespace Dev::Scripts::States::AirCraftStates {
class StateController;
}
class AirCraftModelChanger;
class DamageTextChanger;
class RunwayController;

class PlaneAirCraft : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    PlaneAirCraft();
    PlaneAirCraft(const PlaneAirCraft& other);
    ~PlaneAirCraft() override;

    platform::Ref<Dev::Scripts::States::AirCraftStates::StateController> stateController;
    // Detected by targets; on only while the aircraft launches and flies.
    platform::Ref<platform::BoxCollider> myCollider;
    platform::Ref<AirCraftModelChanger> airCraftModelChanger;
    platform::Ref<::DamageTextChanger> damageTextChanger;
    platform::Ref<platform::ParticleSystem> hitEffect;
    // The runway to take at launch; set by the squad just before the launch.
    platform::Ref<::RunwayController> runwayController;

    float Damage() const { return damage; }
    // Stores the damage, then shows the model of its band and prints it on the label.
    void SetDamage(float value);

    Dev::Scripts::States::AirCraftStates::StateController* StateController() const;
    platform::BoxCollider* MyCollider() const { return myCollider.Get(); }
    platform::ParticleSystem* HitEffect() const { return hitEffect.Get(); }
    ::RunwayController* RunwayController() const { return runwayController.Get(); }
    void SetRunwayController(::RunwayController* runway);

    // Collider and active-model trail switches shared by the states and the pool; both accept
    // an aircraft without those parts.
    void SetColliderEnabled(bool on) const;
    void SetTrailEnabled(bool on) const;

private:
    float damage = 0;
};
