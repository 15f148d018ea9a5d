// UIRotate: one local z rotation step per frame.
#include "core/ui_rotate.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

void UIRotate::Update() {
    transform()->Rotate(platform::Vec3(0, 0, rotateSpeed * platform::Time::deltaTime()));
}
