// EndGameGunController: the spin and the win at the end of the road.
#include "endgame/end_game_gun_controller.h"

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

EndGameGunController::EndGameGunController() = default;
EndGameGunController::EndGameGunController(const EndGameGunController& other) = default;
EndGameGunController::~EndGameGunController() = default;

void EndGameGunController::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 second frame turns 1.8 degrees.
    if (platform::Transform* barrel = rotateObject.Get())
        barrel->Rotate({0, rotateSpeed * platform::Time::deltaTime(), 0}, true);
}

void EndGameGunController::OnTriggerEnter(platform::Collider& other) {
    // Other colliders entering the volume, aircraft included, are ignored unless they carry this
    // tag.
    if (!other.CompareTag("Player"))
        return;
    if (GameManager* game = GameManager::Instance())
        game->LevelEnd(true);
}
