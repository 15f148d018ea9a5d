// SaveableEntity: gathers and hands out the states of the ISaveable components of its object.
#include "persistence/saveable_entity.h"

#include <nlohmann/json.hpp>

#include "persistence/saveable.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Dev::Scripts::Saving {

// Builds one map for the object by asking each participant for its state, and RestoreState later
// looks the parts up under the same type names. Two participants with the same type name on one
// object would share one entry, the later capture replacing the earlier.
nlohmann::json SaveableEntity::CaptureState() {
    nlohmann::json state = nlohmann::json::object();
    for (ISaveable* saveable : gameObject()->GetComponents<ISaveable>()) {
        state[std::string(saveable->FullTypeName())] = saveable->CaptureState();
    }
    return state;
}

void SaveableEntity::RestoreState(const nlohmann::json& state) {
    if (!state.is_object()) {
        platform::Log::Error("save entry \"" + uniqueIdentifier + "\" is not a map; not restored");
        return;
    }
    for (ISaveable* saveable : gameObject()->GetComponents<ISaveable>()) {
        auto it = state.find(std::string(saveable->FullTypeName()));
        if (it != state.end())
            saveable->RestoreState(*it);
    }
}

bool SaveableEntity::IsUnique(const std::string& candidate) {
    auto it = globalLookup.find(candidate);
    if (it == globalLookup.end())
        return true;
    SaveableEntity* owner = it->second.Get();
    if (owner == this)
        return true;
    // Erasing the stale entry frees the identifier. A true answer does not register the candidate;
    // this method only removes entries.
    if (owner == nullptr || owner->GetUniqueIdentifier() != candidate) {
        globalLookup.erase(it);
        return true;
    }
    return false;
}

}  // namespace Dev::Scripts::Saving
