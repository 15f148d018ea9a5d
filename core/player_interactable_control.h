// Sits on the runner's collider and reacts to the finish line only: crossing a trigger tagged
// "FinishLine" switches the runner into the final stage. Physics phase (trigger enter).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class PlayerController;

class PlayerInteractableControl : public platform::Component {
public:
    platform::Ref<PlayerController> playerController;

    PlayerInteractableControl();
    PlayerInteractableControl(const PlayerInteractableControl& other);
    ~PlayerInteractableControl() override;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
