// Shared helpers of both tween systems: the generation counter behind every handle and the key
// a tween is attached under. Called when a tween is created or looked up (any frame phase);
// main thread only, like the rest of the engine.
#include "platform/tween/detail/tween_slots.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform::detail {

std::uint32_t NextTweenGeneration() {
    static std::uint32_t counter = 0;
    if (++counter == 0)
        ++counter;  // 0 stays the "no tween" generation
    return counter;
}

const Object* TweenKeyOf(const Object* target) {
    if (const auto* c = dynamic_cast<const Component*>(target); c != nullptr && c->gameObject()) {
        return c->gameObject();
    }
    return target;
}

}  // namespace platform::detail
