// Canvas: scale factor of the reference resolution, the root rectangle, and registration with
// the UiEventSystem while enabled (which lays canvases out in the input phase).
#include "platform/ui/canvas.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_event_system.h"

namespace platform {

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Engine::Current().screenSize());
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    if (!isOverlay())
        return 1.0f;
    const bool landscape =
        screen.x > screen.y && landscapeReference.x > 0 && landscapeReference.y > 0;
    const Vec2 ref = landscape ? landscapeReference : referenceResolution;
    if (ref.x <= 0 || ref.y <= 0)
        return 1.0f;
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

Rect Canvas::rootRect() const {
    if (!isOverlay())
        return {-worldSize.x * 0.5f, -worldSize.y * 0.5f, worldSize.x, worldSize.y};
    const Vec2 screen = Engine::Current().screenSize();
    return {0, 0, screen.x, screen.y};
}

// Asked for every canvas in every frame's layout: Canvas is final, so an exact type test per
// component of each object above finds one, without a cast through the class graph.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            const Component& component = *c;
            if (typeid(component) == typeid(Canvas))
                return false;
        }
    }
    return true;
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
