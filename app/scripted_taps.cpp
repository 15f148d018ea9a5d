// Bot taps: the finger goes down on one frame and up on the next, over the same spot.
#include "app/scripted_taps.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_selectable.h"

namespace wingrun {
namespace {
constexpr float kShownScale = 0.99f;  // a popped-up control at (almost) full size
}  // namespace

bool TapAt(platform::ScriptedPointer& pointer, platform::Vec2 at) {
    if (pointer.down()) {
        pointer.Release();
        return true;
    }
    pointer.Press(at);
    return false;
}

bool TapButton(platform::ScriptedPointer& pointer, const platform::Button& button) {
    if (pointer.down())
        return TapAt(pointer, pointer.position());
    const auto* rect = button.gameObject()->GetComponent<platform::RectTransform>();
    return rect != nullptr && TapAt(pointer, rect->screenCenter());
}

bool ShownAtFullSize(const platform::GameObject* object) {
    return object != nullptr && object->activeInHierarchy() &&
           object->transform()->localScale().x >= kShownScale;
}

}  // namespace wingrun
