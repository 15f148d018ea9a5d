// UIPosition: registration keeps the first live target; the conversion reads the rectangle's
// screen position as the layout last wrote it into its transform.
#include "core/ui_position.h"

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

UIPosition::UIPosition() = default;
UIPosition::UIPosition(const UIPosition& other) = default;
UIPosition::~UIPosition() = default;

void UIPosition::Awake() {
    if (Instance() == nullptr)
        SingletonSlot<UIPosition>::ClaimLatest(this);
}

void UIPosition::Start() {
    mainCam = platform::Camera::main();
}

platform::Vec3 UIPosition::GetUIPosition(const platform::Vec3& target) const {
    const platform::Camera* camera = mainCam.Get();
    const platform::RectTransform* rect = destination.Get();
    if (camera == nullptr || rect == nullptr)
        return target;
    const platform::Vec3 screen = rect->transform()->position();
    // The target's distance in front of the camera, so the point found lies in the same view
    // plane as the target: a flag flying at it keeps that distance and arrives. (Its z distance
    // from the camera is the same for a camera looking straight down the track, but under a
    // tilted camera the point would run ahead of the flag as it flies.)
    const float depth = camera->WorldToScreenPoint(target).z;
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}
