// How the good bot buys upgrades with taps as a player makes them: on a row of upgrade buttons
// that is on the screen (the row before the run, the result panel's row) it presses the button
// of the upgrade it can best use (app/upgrade_choice.h) and lets go over it, again while the
// balance buys more. Driven before each frame by the bot while such a row is up.
#pragma once

namespace platform {
class GameObject;
class ScriptedPointer;
}  // namespace platform

namespace wingrun {

class UpgradeShopper {
public:
    // A new screen: shopping starts again.
    void Begin();
    // Places the finger for the coming frame while shopping among the upgrade model's buttons
    // that lie under `row`. False once nothing more is to be bought there: nothing is
    // affordable, the chosen upgrade has no usable button under `row`, or a press bought
    // nothing. The finger is up then.
    bool BeforeFrame(platform::ScriptedPointer& pointer, const platform::GameObject& row);
    // Shopping on this screen is over.
    bool done() const { return done_; }

private:
    bool Stop(platform::ScriptedPointer& pointer);

    bool done_ = false;
    int pressedIndex_ = -1;  // the upgrade whose button was pressed, until the click is seen
    float levelBefore_ = 0;  // the pressed upgrade's level before the click
};

}  // namespace wingrun
