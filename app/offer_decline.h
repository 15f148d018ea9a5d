// The bot and the offer pop-up that may open before a run: its backdrop takes every touch, so
// the bot declines it the way a player who wants to play does, with a tap on the decline button
// once that has appeared. Driven before each frame, ahead of the touch that starts a run.
#pragma once

namespace platform {
class ScriptedPointer;
}

namespace wingrun {

class OfferDecline {
public:
    // True while an offer pop-up is open: the finger is the pop-up's for the coming frame.
    bool BeforeFrame(platform::ScriptedPointer& pointer) const;
};

}  // namespace wingrun
