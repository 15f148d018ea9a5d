// The point on the evolve bar that collected flags fly to, turned into a world point at a given
// depth. Registers in its creation step (the first live one stays registered) and takes the main
// camera at start; asked by flying flags every frame. Leans on the camera's screen conversion.
#pragma once

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

class UIPosition : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    UIPosition();
    UIPosition(const UIPosition& other);
    ~UIPosition() override;

    // The registered live target, or null (a destroyed one reads as absent).
    static UIPosition* Instance() { return SingletonSlot<UIPosition>::Get(); }

    // Authored: the rectangle on the bar, positioned in screen pixels of the overlay.
    platform::Ref<platform::RectTransform> destination;
    platform::Ref<platform::Camera> mainCam;

    // A second target leaves the registered one in place and stays in the scene unregistered.
    void Awake() override;
    void Start() override;

    // The world point under `destination` as far in front of the camera as `target` is.
    // Without a camera or a destination there is nothing to fly to: `target` itself comes back,
    // so a flag heading there arrives at once.
    platform::Vec3 GetUIPosition(const platform::Vec3& target) const;
};
