// One alternative model of an aircraft: its type and its trail (which may be absent). Sits on
// each model's scene object; switched by the model changer, its trail by launch and pool return.
// Leans on the trail renderer of the rendering model.
#pragma once

#include "aircraft/aircraft_types.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class TrailRenderer;
}

class AirCraftType : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    AirCraftType();
    AirCraftType(const AirCraftType& other);
    ~AirCraftType() override;

    AirCraftTypes type = AirCraftTypes::Type1;
    platform::Ref<platform::TrailRenderer> trail;

    // Turns the trail on or off; a model without a trail ignores it.
    void SetTrail(bool on) const;
};
