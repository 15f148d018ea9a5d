// BoosterController: the pad re-applies its factor every physics step the runner stays on it,
// so of two overlapping pads the one whose step ran last holds the factor.
#include "track/booster_controller.h"

#include "core/movement_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void BoosterController::Start() {
    if (platform::GameObject* positive = positiveObject.Get())
        positive->SetActive(isPositive);
    if (platform::GameObject* negative = negativeObject.Get())
        negative->SetActive(!isPositive);
}

void BoosterController::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Player"))
        onBoosterEntered.Invoke(isPositive);
}

void BoosterController::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("Player"))
        return;
    if (MovementController* movement = MovementController::Instance()) {
        movement->BoosterActive(isPositive);
    }
}

void BoosterController::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("Player"))
        return;
    if (MovementController* movement = MovementController::Instance())
        movement->BoosterDeActive();
}
