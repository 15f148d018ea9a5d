// The multiplier arrow of the result panel: an animator sweeps it over the zone bar, and each
// zone its 2D collider enters (fixed step, trigger contact) sets the offer to this run's
// earnings times the zone's multiplier, shown as "+" and the amount. Once the claim is pressed
// it freezes in its next Update and ignores zones. Leans on the MoneyManager and the upgrades.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Collider2D;
class Text;
}  // namespace platform

class ArrowController : public platform::Component {
public:
    // Authored: shows the offered amount.
    platform::Ref<platform::Text> claimMoneyText;
    // The offered amount; 0 until the arrow first enters a zone. The claim pays it.
    float getMoney = 0;
    // Set by the claim; from then on the arrow stands still and zones change nothing. Never
    // cleared, so a panel pays at most once.
    bool isClickedRewarded = false;

    ArrowController() = default;
    // Out of line: the referenced types are only forward-declared here.
    ArrowController(const ArrowController& other);
    ~ArrowController() override;

    // Offer = BaseMoney() times `multiplier`, and the label shows it.
    void UpdateMoney(float multiplier);
    // What a x1 zone would offer: this run's earnings (after the income multiplier), or the
    // income upgrade's value when the run earned nothing; 0 without money manager or upgrades.
    float BaseMoney() const;

    // Finds the animator that sweeps the arrow (on the arrow's own object).
    void Start() override;
    // Freezes the sweep where it is once the claim has been pressed.
    void Update() override;
    // A zone (tag "Multiplier") entered while unclaimed: its name goes to the log, its
    // multiplier sets the offer.
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::Animator> sweep_;
};
