// Canvas: scale factor of the reference resolution, the root rectangle, and registration with
// the UiEventSystem while enabled (which lays canvases out in the input phase).
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

float Canvas::scaleFactor() const {
    if (!isOverlay())
        return 1.0f;
    const Vec2 screen = Engine::Current().screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Rect Canvas::rootRect() const {
    if (!isOverlay())
        return {-worldSize.x * 0.5f, -worldSize.y * 0.5f, worldSize.x, worldSize.y};
    const Vec2 screen = Engine::Current().screenSize();
    return {0, 0, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform()->parent();
    return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::ForceUpdateCanvases() {
    Engine& engine = Engine::Current();
    engine.ui().Layout(engine.screenSize());
}

void Canvas::OnEnable() {
    UiEventSystem& ui = Engine::Current().ui();
    enableSequence_ = ui.NextEnableSequence();
    ui.AddCanvas(this);
}

void Canvas::OnDisable() {
    Engine::Current().ui().RemoveCanvas(this);
}
void Canvas::OnDestroy() {
    Engine::Current().ui().RemoveCanvas(this);
}

}  // namespace platform
