// The trail switch of one aircraft model.
#include "aircraft/air_craft_type.h"

#include "platform/render/renderer.h"

AirCraftType::AirCraftType() = default;
AirCraftType::AirCraftType(const AirCraftType& other) = default;
AirCraftType::~AirCraftType() = default;

void AirCraftType::SetTrail(bool on) const {
    if (platform::TrailRenderer* t = trail.Get())
        t->SetEnabled(on);
}
