// How the autoplay bot gets through the screens after a level, with taps as a player makes them:
// on the result panel a shopping player first buys upgrades on the panel's row, taps past the
// tap-to-continue prompt, waits until the sweeping arrow is over the zone it wants (the best
// one for the good bot, a drawn one for the typical player, who taps a reaction time after
// seeing it; a careless one claims wherever the arrow is), claims, then presses the next-level
// button; on the defeat screen it presses restart. Driven before each frame once the level has
// ended.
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

// How one player goes through the result panel.
struct ScreenPlan {
    enum class Claim { Best, Zone, Anywhere };
    Claim claim = Claim::Best;
    float zone = 0;          // Claim::Zone: the multiplier waited for
    double patience = 6.0;   // seconds after which the claim is made wherever the arrow is
    double reaction = 0;     // seconds from seeing the zone wanted to the tap
    bool shop = true;        // buys on the panel's row first
    ShoppingStyle shopping;  // how, when it does
};

class ResultScreenPlay {
public:
    // The level of `game`'s scene has just ended.
    void Begin(GameManager& game, bool won, const ScreenPlan& plan);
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
    // Whether the claim is tapped in the coming frame, with the arrow's offer `offered`.
    bool TimeToClaim(float offered, float best);
    // The multiplier the arrow's offer stands for now, and the best zone of the bar.
    float OfferedMultiplier(const ArrowController& arrow) const;
    static float BestMultiplier(const platform::GameObject& claimControls);

    platform::Ref<PanelBehaviour> panel_;
    platform::Ref<platform::GameObject> defeatCanvas_;
    bool won_ = false;
    ScreenPlan plan_;
    UpgradeShopper shopper_;
    Step step_ = Step::Wait;
    float multiplierClaimed_ = 0;
    double waited_ = 0;  // seconds the claim controls have been up unclaimed
    double tapAt_ = -1;  // waited_ at which the tap goes; -1 until the zone is seen
};

}  // namespace wingrun
