// PlayerController: called by door gates and the finish line during the physics step, and read
// by the squad every launch. The upgrade model supplies the permanent part of each value.
#include "core/player_controller.h"

#include "base/upgrade_values.h"
#include "core/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace {

// With no upgrade model in the scene the runner plays on its run values alone.
float UpgradeValue(int index) {
    const UpgradeValues* model = UpgradeValues::Live();
    return model != nullptr ? model->GetValue(index) : 0.0f;
}

}  // namespace

float PlayerController::FireRange() const {
    return fireRange + UpgradeValue(IncrementalIndex::FireRange);
}
float PlayerController::FireRate() const {
    return fireRate + UpgradeValue(IncrementalIndex::FireRate);
}
float PlayerController::Power() const {
    return power + UpgradeValue(IncrementalIndex::Power);
}

void PlayerController::AddDoorValue(DoorType doorType, float addValue) {
    switch (doorType) {
        case DoorType::FireRange:
            fireRange = platform::math::Clamp(fireRange + addValue, 0.0f, kMaxFireRange);
            break;
        case DoorType::FireSpeed:
            fireRate = platform::math::Clamp(fireRate + addValue, 0.0f, kMaxFireRate);
            break;
    }
}

void PlayerController::PlayerEnterFinalGame() {
    if (platform::GameObject* camera = finalGameCamera.Get())
        camera->SetActive(true);
    if (MovementController* movement = MovementController::Instance()) {
        movement->SetClampSatateValue(MovementController::ClampSatate::FinalStage);
    }
}
