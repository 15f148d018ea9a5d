// Makes a queue slot trail its connected node sideways: world x eases toward the node's by
// the fraction 20 x frame time (capped at 1); y and z stay. Update phase.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class SpawnPointLerp : public platform::Component {
public:
    static constexpr float kFollowRate = 20.0f;

    platform::Ref<platform::Transform> connectedNode;

    void Update() override;
};
