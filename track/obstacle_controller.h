// A barrier that pushes the runner back on each touch and sinks into the ground once it has
// been touched its number of times. Physics phase (trigger enter); leans on the runner movement
// and the sequence tween system.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

class ObstacleController : public platform::Component {
public:
    static constexpr float kSinkSeconds = 0.45f;

    // The sound's hook: raised each time a barrier pushes the runner back.
    static inline platform::Event<> onBarrierHit;

    std::int32_t maxTouch = 3;
    float yPosition = 0;
    platform::Ref<platform::Transform> obstacleMeshTransform;
    platform::Ref<platform::Animator> animator;
    std::int32_t touchCount = 0;
    bool isObstacleOpen = true;

    ObstacleController();
    ObstacleController(const ObstacleController& other);
    ~ObstacleController() override;

    void OnTriggerEnter(platform::Collider& other) override;

private:
    void Sink();
};
