// Projectile flight and its self-despawn at the end of the range.
#include "aircraft/projectile_controller.h"

#include "core/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

// Moves a pooled projectile forward from the position and range recorded at spawn until Update
// sends it back to its pool.
void ProjectileController::OnSpawn() {
    startPos = transform()->position();
    const PlayerController* player = PlayerController::Instance();
    distance = player != nullptr ? player->FireRange() : 0.0f;
    isMovable = true;
}

void ProjectileController::OnDespawn() {
    isMovable = false;
}

void ProjectileController::Update() {
    platform::Transform* t = transform();
    if (isMovable)
        t->Translate(platform::math::kForward * (speed * platform::Time::deltaTime()));
    // Distance is measured along world z: from z 10 with range 30 it despawns past 40. OnDespawn
    // clears isMovable, which blocks a repeat.
    if (t->position().z > startPos.z + distance && isMovable)
        SpawnPool::DespawnSelf(gameObject());
}
