// The pause overlay: a dimmed full-screen panel saying the game is paused, shown while the
// application is out of focus and hidden when focus comes back or the player taps it. The
// engine calls it on focus loss and return; the panel's button calls Continue. Leans only on
// the panel object it is given.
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

    void OnApplicationFocus(bool hasFocus) override;
    // Hides the overlay (the panel's tap).
    void Continue();
};
