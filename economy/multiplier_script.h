// One zone of the result panel's multiplier bar: the factor the run's earnings are multiplied by
// while the arrow's tip is in the zone. The zone's object carries a 2D trigger collider and the
// tag "Multiplier"; the arrow (economy/arrow_controller.h) reads the factor at trigger time.
#pragma once

#include "platform/core/component.h"

class MultiplierScript : public platform::Component {
public:
    // Authored: x2 pays twice the run's earnings. Until authored the zone pays them once.
    float multiplier = 1;
};
