// Sideways trailing of a queue slot.
#include "aircraft/spawn_point_lerp.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

// Closes part of the sideways gap to the connected node each frame, leaving y and z alone.
void SpawnPointLerp::Update() {
    const platform::Transform* node = connectedNode.Get();
    if (node == nullptr)
        return;
    platform::Transform* t = transform();
    platform::Vec3 p = t->position();
    // Capped at 1 so that a long frame lands on the node instead of overshooting it.
    const float fraction = std::min(kFollowRate * platform::Time::deltaTime(), 1.0f);
    p.x += (node->position().x - p.x) * fraction;
    t->SetPosition(p);
}
