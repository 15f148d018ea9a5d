// The runway that travels with the runner: every launched aircraft takes off along its fixed
// six-point path, then flies. Start step reads the path points; GoRunway is called by the
// launch state's entry; leans on the sequence tween system's local path tweens.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_path.h"

class PlaneAirCraft;

class RunwayController : public platform::Component {
public:
    static constexpr int kPointCount = 6;
    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 0.5f;
    static constexpr float kLevelOffDuration = 0.2f;

    // Duration in seconds of the take-off path.
    float speed = 1;
    platform::PathType pathType = platform::PathType::CatmullRom;
    platform::Ease easeType = platform::Ease::Linear;
    // The path points, children of the runway model, in path order.
    std::vector<platform::Ref<platform::Transform>> pointTransforms;
    std::array<platform::Vec3, kPointCount> points{};
    // The take-off tween started last.
    platform::Tween tween;

    void Start() override;

    // Takes off one aircraft that is (or in this frame will be) parented to the runway model:
    // its local position follows the points, and at their end it flies on its own.
    void GoRunway(PlaneAirCraft* airCraft);
};
