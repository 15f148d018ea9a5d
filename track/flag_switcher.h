// Shows the variant of a flag roll that unrolls towards the track: the right-hand one for a
// flag standing left of the centre line (world x 0 or less), the left-hand one otherwise.
// Start step; scene objects only.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class FlagSwitcher : public platform::Component {
public:
    platform::Ref<platform::GameObject> flagRight;
    platform::Ref<platform::GameObject> flagLeft;

    void Start() override;
};
