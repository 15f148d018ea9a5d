// The delayed removal of a one-shot effect, counted from each time it is switched on.
#include "aircraft/self_destroy_after.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void SelfDestroyAfter::OnEnable() {
    platform::Engine::Current().Park(gameObject(), seconds);
}
