// PropellerSpin: one turn step a frame about local z, on top of whatever pose the propeller
// has (its authored tilt stays).
#include "aircraft/propeller_spin.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

void PropellerSpin::Update() {
    const float step = degreesPerSecond * platform::Time::deltaTime();
    platform::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * platform::math::AngleAxis(step, {0, 0, 1}));
}
