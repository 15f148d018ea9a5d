// PauseOverlay: the panel shows on focus loss and hides only on its tap; while it shows, the
// time scale is 0, so the run behind it stands still once the engine runs frames again. The
// component lives on an object that stays active, because focus notifications reach only
// active objects.
#include "shell/pause_overlay.h"

#include "platform/core/facades.h"
#include "platform/core/game_object.h"

void PauseOverlay::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        return;
    if (platform::GameObject* panel = overlay.Get())
        panel->SetActive(true);
    Hold();
}

void PauseOverlay::Continue() {
    if (platform::GameObject* panel = overlay.Get())
        panel->SetActive(false);
    Release();
}

void PauseOverlay::OnDestroy() {
    Release();
}

void PauseOverlay::Hold() {
    if (holding_)
        return;
    heldTimeScale_ = platform::Time::timeScale();
    platform::Time::SetTimeScale(0);
    holding_ = true;
}

void PauseOverlay::Release() {
    if (!holding_)
        return;
    platform::Time::SetTimeScale(heldTimeScale_);
    holding_ = false;
}
