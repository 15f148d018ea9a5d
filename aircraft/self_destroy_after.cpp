// The delayed removal of a one-shot effect.
#include "aircraft/self_destroy_after.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void SelfDestroyAfter::Start() {
    platform::Destroy(gameObject(), seconds);
}
