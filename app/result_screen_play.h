// How the autoplay bot gets through the screens after a level, with taps as a player makes them:
// on the result panel a careful player first buys upgrades on the panel's row, taps past the
// tap-to-continue prompt, waits until the sweeping arrow is over the best multiplier zone,
// claims, then presses the next-level button (a careless one claims wherever the arrow is); on
// the defeat screen it presses restart. Driven before each frame once the level has ended.
#pragma once

#include "app/upgrade_shopper.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class ScriptedPointer;
}  // namespace platform
class ArrowController;
class GameManager;
class PanelBehaviour;

namespace wingrun {

class ResultScreenPlay {
public:
    // The level of `game`'s scene has just ended; `careful` for the good player.
    void Begin(GameManager& game, bool won, bool careful);
    // Places the finger for the coming frame. True once the button that leaves the level has
    // been pressed and let go, so the click happens in the coming frame.
    // `dt` is the time since the last call.
    bool BeforeFrame(platform::ScriptedPointer& pointer, double dt);
    // What the level's screens give has been had: the claim is paid, or the defeat screen is
    // up. Only the button that leaves the level is left to press.
    bool Settled() const;
    // The multiplier of the zone the claim was paid at; 0 until a claim.
    float multiplierClaimed() const { return multiplierClaimed_; }

private:
    enum class Step { Wait, Tapped, Claimed, Left };

    bool OnResultPanel(platform::ScriptedPointer& pointer, double dt);
    // While the panel's upgrade row is up and fully shown: true while buying there.
    bool Shop(platform::ScriptedPointer& pointer, const PanelBehaviour& panel);
    bool OnDefeatScreen(platform::ScriptedPointer& pointer);
    // The multiplier the arrow's offer stands for now, and the best zone of the bar.
    float OfferedMultiplier(const ArrowController& arrow) const;
    static float BestMultiplier(const platform::GameObject& claimControls);

    platform::Ref<PanelBehaviour> panel_;
    platform::Ref<platform::GameObject> defeatCanvas_;
    bool won_ = false;
    bool careful_ = true;
    UpgradeShopper shopper_;
    Step step_ = Step::Wait;
    float multiplierClaimed_ = 0;
    double waitedForBest_ = 0;  // seconds the claim controls have been up unclaimed
    double claimAfter_ = 0;     // seconds after which the claim is made wherever the arrow is
};

}  // namespace wingrun
