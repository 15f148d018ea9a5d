// Keeps a scene object at an offset from a target, optionally at the height it started at.
// Follows in LateUpdate, after every Update has moved the target, like the camera; leans on
// transforms only.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class TargetFollow : public platform::Component {
public:
    bool keepStartingYPosition = false;
    platform::Vec3 followOffset{0, 0, 0};
    platform::Ref<platform::Transform> followTarget;
    float startingYPosition = 0;

    void Start() override;
    void LateUpdate() override;
};
