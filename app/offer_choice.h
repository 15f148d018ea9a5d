// The bot and the offer pop-up that may open before a run: its backdrop takes every touch, so
// the bot answers it as a player would. Declining: a tap on the decline button once it has
// appeared. Accepting: a tap on the upgrade button, then, while the advertisement (the sponsor
// card) shows, a tap on its close button once its countdown is over. Driven before each frame,
// ahead of the touch that starts a run.
#pragma once

namespace platform {
class ScriptedPointer;
}

namespace wingrun {

// How the bot answers offers (--offers accept|decline).
enum class OfferAnswer { Decline, Accept };

class OfferChoice {
public:
    explicit OfferChoice(OfferAnswer answer = OfferAnswer::Decline) : answer_(answer) {}

    // True while an offer pop-up or its advertisement is open: the finger is theirs for the
    // coming frame.
    bool BeforeFrame(platform::ScriptedPointer& pointer) const;

private:
    // Accepting needs an advertisement service; with none behind the façade an offer cannot be
    // watched, and the bot declines it.
    bool Accepts() const;

    OfferAnswer answer_;
};

}  // namespace wingrun
