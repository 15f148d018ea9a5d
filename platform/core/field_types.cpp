// Template and data-asset handles: the copy of a template into the running game. Called by
// game code in any phase that spawns (Update, routines, callbacks).
#include "platform/core/field_types.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

const std::string& Prefab::path() const {
    static const std::string kNone;
    return slot_ ? slot_->path : kNone;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* original = prefab.Get();
    if (original == nullptr) {
        Log::Error("Instantiate: the prefab " + (prefab.path().empty()
                                                     ? std::string("handle is empty")
                                                     : "'" + prefab.path() + "' is not loaded"));
        return nullptr;
    }
    return Instantiate(*original, parent);
}

}  // namespace platform
