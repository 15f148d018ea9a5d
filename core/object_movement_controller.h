// Sways a track object between two end points while the run is on and, once a hit allows it,
// lets it drift slowly forward instead. Update phase; follows the OnGameStart run event.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class ObjectMovementController : public platform::Component {
public:
    static constexpr float kTurnDistance = 0.01f;

    std::array<platform::Ref<platform::Transform>, 2> positionTransforms;
    float moveSpeed = 2;
    bool isMoveOpen = true;
    std::array<platform::Vec3, 2> positions{};
    bool isOpen = false;
    bool isTriggerMove = false;
    bool isRight = false;
    bool isTriggerMovementOpen = false;
    float triggerMoveSpeed = 0.75f;

    void MovementOpen(bool isOpen);
    // A hit switches the sway off for a forward drift, when this object allows drifting.
    void TriggerMovementOpen();

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Sway();
    void Drift();
};
