// The first stage of a door gate: a pile of rocks that aircraft hits throw off in proportion to
// the share of the stage's health they used up. Start step (counts the rocks) and the physics
// phase (Damage, called from the door's trigger contact); leans on rigid bodies and the
// sequence tween system.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class DoorObstaclesController : public platform::Component {
public:
    static constexpr float kThrowImpulse = 10.0f;
    static constexpr float kSpinImpulse = 5.0f;
    static constexpr float kLieSeconds = 1.35f;
    static constexpr float kShrinkSeconds = 0.35f;

    // The rocks still in the pile, each with a rigid body (kinematic at rest) and a mesh
    // collider; a thrown rock leaves the list.
    std::vector<platform::Ref<platform::Transform>> doorObstacle;
    // Rocks in the pile at start.
    std::int32_t firstCount = 0;
    // Rocks thrown so far.
    std::int32_t throwCount = 0;

    void Start() override;

    // `percent` is the share of the first stage's health used up (0 to 1): the pile is thrown
    // down to the same share of its rocks, counted whole.
    void Damage(float percent);

private:
    void ThrowRandomRock();
    void Throw(platform::Transform* rock) const;
};
