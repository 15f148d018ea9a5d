// A scene object's key in the save file. Its capture and restore walk the ISaveable components
// of the same object in component order; called by the saving system at its save and load
// points. Authored identifiers must be unique, non-empty strings.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Dev::Scripts::Saving {

class SaveableEntity : public platform::Component {
public:
    // Authored: the entity's key in the save file.
    std::string uniqueIdentifier;

    // Authoring-time registry behind IsUnique (content tools), keyed by identifier.
    static inline std::map<std::string, platform::Ref<SaveableEntity>> globalLookup;

    std::string GetUniqueIdentifier() const { return uniqueIdentifier; }

    // Map from each participant's full type name to its captured state.
    nlohmann::json CaptureState();
    // Hands each participant the part of `state` under its type name; a participant without
    // an entry keeps its state. A state that is not a map is reported and changes nothing.
    void RestoreState(const nlohmann::json& state);

    // Authoring aid: whether `candidate` may be this entity's identifier. A stale lookup entry
    // (destroyed entity, or one that no longer carries the identifier) is dropped.
    bool IsUnique(const std::string& candidate);
};

}  // namespace Dev::Scripts::Saving
