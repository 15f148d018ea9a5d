// The delayed removal of a one-shot effect.
#include "aircraft/self_destroy_after.h"

#include "platform/engine.h"
#include "platform/game_object.h"

void SelfDestroyAfter::Start() {
    platform::Destroy(gameObject(), seconds);
}
