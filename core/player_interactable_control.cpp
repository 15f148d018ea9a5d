// PlayerInteractableControl: the finish line is the one trigger the runner's own collider
// answers; everything else on the track reacts from its own side of the contact.
#include "core/player_interactable_control.h"

#include "core/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

PlayerInteractableControl::PlayerInteractableControl() = default;
PlayerInteractableControl::PlayerInteractableControl(const PlayerInteractableControl& other) =
    default;
PlayerInteractableControl::~PlayerInteractableControl() = default;

void PlayerInteractableControl::Start() {
    playerController = GetComponent<PlayerController>();
}

void PlayerInteractableControl::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("FinishLine"))
        return;
    if (PlayerController* player = PlayerController::Instance())
        player->PlayerEnterFinalGame();
}
