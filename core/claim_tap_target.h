// What the run asks of the result panel when the player taps after the level has ended: whether
// the panel is waiting for that tap, and the claim step the tap opens. The panel lives above
// the run core and implements this; the GameManager finds it on its VictoryPanel object.
#pragma once

class ClaimTapTarget {
public:
    // True once the panel's tap-to-continue prompt is up.
    virtual bool IsTapOpen() const = 0;
    virtual void OpenClaimUI() = 0;

protected:
    ~ClaimTapTarget() = default;
};
