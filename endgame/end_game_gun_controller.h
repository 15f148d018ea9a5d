// The gun after the last segment of the end road: its barrel spins about the world up axis
// every frame, and the runner touching its trigger volume ends the level as won. Update phase
// and the physics phase (trigger enter); leans on the run manager.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Transform;
}

class EndGameGunController : public platform::Component {
public:
    platform::Ref<platform::Transform> rotateObject;
    // Degrees per second.
    float rotateSpeed = 0;

    EndGameGunController();
    EndGameGunController(const EndGameGunController& other);
    ~EndGameGunController() override;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
