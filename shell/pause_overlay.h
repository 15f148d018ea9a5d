// The pause overlay: a dimmed full-screen panel saying the game is paused, shown when the
// application loses focus and kept, with the game's clock held, until the player taps it, also
// after focus has come back. The engine calls it on focus loss and return; the panel's button
// calls Continue. Leans on the panel object it is given and the engine's time scale.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

class PauseOverlay : public platform::Component {
public:
    // --- authored: the panel, inactive in the scene; it must block touches, so that the tap
    // that continues never starts or steers the run behind it.
    platform::Ref<platform::GameObject> overlay;

    // Focus lost: shows the panel and holds the clock. Focus back: nothing changes, the panel
    // waits for its tap.
    void OnApplicationFocus(bool hasFocus) override;
    // Hides the overlay and lets the clock run again (the panel's tap).
    void Continue();
    // A scene left while paused does not leave the next one frozen.
    void OnDestroy() override;

    // Whether the game's clock is held by the overlay.
    bool Holding() const { return holding_; }

private:
    void Hold();
    void Release();

    bool holding_ = false;
    // The time scale before the hold, given back on release.
    float heldTimeScale_ = 1;
};
