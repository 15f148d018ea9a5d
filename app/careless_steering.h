// The careless player of --autoplay=random: with the finger held down it drags it to a random
// place across the screen at a random pace, rests a random while and drags again, never
// looking at the track. Driven by the bot before each frame of a run; its draws come from the
// engine's seeded random source, so a seed replays the same drags.
#pragma once

#include "platform/core/math.h"

namespace platform {
class ScriptedPointer;
}

namespace wingrun {

class CarelessSteering {
public:
    // Moves the held finger for the coming frame; `dt` is the time since the last call.
    void BeforeFrame(platform::ScriptedPointer& pointer, double dt);

private:
    void NextDrag(const platform::ScriptedPointer& pointer);

    platform::Vec2 from_{}, to_{};
    double elapsed_ = 0;
    double dragSeconds_ = 0;  // from `from_` to `to_`
    double restSeconds_ = 0;  // then still, before the next drag
};

}  // namespace wingrun
