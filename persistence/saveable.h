// The capture/restore interface of a save participant (a component with long-lived state).
// Called by the saving system when it writes the save file (focus loss, quit) and when it
// reads it (level creation). States are JSON values, the save file's own body format.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Dev::Scripts::Saving {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The participant's state as it stands now.
    virtual nlohmann::json CaptureState() = 0;
    // Takes back a value produced by CaptureState. A value of another shape (a damaged or
    // foreign save) is reported in one line and leaves the participant unchanged.
    virtual void RestoreState(const nlohmann::json& state) = 0;

    // The participant's key inside its entity's entry: its namespace-qualified type name.
    virtual std::string_view FullTypeName() const = 0;
};

}  // namespace Dev::Scripts::Saving
