// Damage writes and the collider/trail switches of an aircraft.
#include "aircraft/plane_aircraft.h"

#include "aircraft/aircraft_model_changer.h"
#include "aircraft/damage_text_changer.h"
#include "aircraft/runway_controller.h"
#include "aircraft/state_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"

// Forwards damage, collider and trail requests to the aircraft's parts, skipping a part that is
// absent. A damage write stores the value, lets the model changer pick the model, then prints the
// label.
PlaneAirCraft::PlaneAirCraft() = default;
PlaneAirCraft::PlaneAirCraft(const PlaneAirCraft& other) = default;
PlaneAirCraft::~PlaneAirCraft() = default;

void PlaneAirCraft::SetDamage(float value) {
    damage = value;
    if (auto* changer = airCraftModelChanger.Get())
        changer->ChangeModelByDamage(value);
    if (auto* label = damageTextChanger.Get())
        label->SetDamageText(damage);
}

Dev::Scripts::States::AirCraftStates::StateController* PlaneAirCraft::StateController() const {
    return stateController.Get();
}

void PlaneAirCraft::SetRunwayController(::RunwayController* runway) {
    runwayController = runway;
}

void PlaneAirCraft::SetColliderEnabled(bool on) const {
    if (auto* collider = myCollider.Get())
        collider->SetEnabled(on);
}

void PlaneAirCraft::SetTrailEnabled(bool on) const {
    auto* changer = airCraftModelChanger.Get();
    if (changer == nullptr)
        return;
    // The trail belongs to the model active now. Switching models turns every trail off, so a
    // SetDamage that moves to another band leaves the trail off until this is called again.
    if (AirCraftType* model = changer->ActiveModel())
        model->SetTrail(on);
}
