// TargetFollow: one placement per frame from the target's world position.
#include "core/target_follow.h"

#include "platform/core/transform.h"

void TargetFollow::Start() {
    startingYPosition = transform()->position().y;
}

void TargetFollow::LateUpdate() {
    platform::Transform* target = followTarget.Get();
    // With no live target the object stays where it last stood.
    if (target == nullptr)
        return;
    const platform::Vec3 t = target->position();
    if (keepStartingYPosition) {
        transform()->SetPosition(
            platform::Vec3(t.x + followOffset.x, startingYPosition, t.z + followOffset.z));
    } else {
        // Only here does followOffset.y count: target height 3 plus offset 2 gives 5, whereas the
        // branch above keeps the starting height.
        transform()->SetPosition(t + followOffset);
    }
}
