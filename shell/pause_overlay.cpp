// PauseOverlay: the panel follows the focus; the component lives on an object that stays
// active, because focus notifications reach only active objects.
#include "shell/pause_overlay.h"

#include "platform/core/game_object.h"

void PauseOverlay::OnApplicationFocus(bool hasFocus) {
    if (platform::GameObject* panel = overlay.Get())
        panel->SetActive(!hasFocus);
}

void PauseOverlay::Continue() {
    if (platform::GameObject* panel = overlay.Get())
        panel->SetActive(false);
}
