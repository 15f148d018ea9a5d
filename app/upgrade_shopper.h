// How a bot buys upgrades with taps as a player makes them: on a row of upgrade buttons that is
// on the screen (the row before the run, the result panel's row) it presses the button of the
// upgrade it picks (app/upgrade_choice.h: the good bot's best use, or a typical player's cheapest
// favourite) and lets go over it, again while the balance buys more and its limit allows.
// Driven before each frame by the bot while such a row is up.
#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
class ScriptedPointer;
}  // namespace platform
class IncrementalManager;

namespace wingrun {

// How the shopper picks and how much it buys on one screen.
struct ShoppingStyle {
    bool likeAPlayer = false;            // the typical player's pick instead of the good bot's
    std::vector<std::string> preferred;  // with likeAPlayer: favourite upgrades by call name
    int mostPerScreen = std::numeric_limits<int>::max();
};

class UpgradeShopper {
public:
    UpgradeShopper() = default;
    explicit UpgradeShopper(ShoppingStyle style) : style_(std::move(style)) {}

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
    // The upgrade to buy next on this screen, or -1.
    int Choose(const IncrementalManager& model) const;

    ShoppingStyle style_;
    bool done_ = false;
    int bought_ = 0;         // on this screen
    int pressedIndex_ = -1;  // the upgrade whose button was pressed, until the click is seen
    float levelBefore_ = 0;  // the pressed upgrade's level before the click
};

}  // namespace wingrun
