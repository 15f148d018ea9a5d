// SettingsControl: the stored haptics switch, its sprite and label, and the façade it tells;
// SettingsPanel: the settings button that shows and hides the panel.
#include "economy/settings_control.h"

#include "persistence/preference_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/haptic_manager.h"

namespace {

constexpr int kAllowed = 1;
constexpr int kNotAllowed = 0;

// Only 1 allows haptics. Any other stored number is a fault of the store: it reads as not
// allowed (UpdateButton then overwrites it with 0) and is reported once, naming the key.
bool StoredHapticAllowed() {
    const int stored = PreferenceStore::GetInt(SettingsControl::kHapticAllowedKey, kAllowed);
    if (stored != kAllowed && stored != kNotAllowed) {
        platform::Log::Warning("SettingsControl: preference \"" +
                               std::string(SettingsControl::kHapticAllowedKey) + "\" holds " +
                               std::to_string(stored) +
                               ", neither 0 nor 1; haptics are off and 0 is stored");
    }
    return stored == kAllowed;
}

}  // namespace

SettingsControl::SettingsControl() = default;
SettingsControl::SettingsControl(const SettingsControl& other) = default;
SettingsControl::~SettingsControl() = default;

void SettingsControl::Start() {
    if (platform::Button* button = HapticButton.Get()) {
        button->onClick.Add(this, &SettingsControl::HapticButtonFunc);
        clicks_ = button;
    }
    isHapticAllowed = StoredHapticAllowed();
    UpdateButton();
}

void SettingsControl::OnDestroy() {
    if (platform::Button* button = clicks_.Get())
        button->onClick.Remove(this, &SettingsControl::HapticButtonFunc);
}

void SettingsControl::HapticButtonFunc() {
    isHapticAllowed = !isHapticAllowed;
    UpdateButton();
}

void SettingsControl::UpdateButton() {
    if (platform::Image* image = HapticImage.Get())
        image->sprite = isHapticAllowed ? HapticOnSprite : HapticOffSprite;
    if (platform::Text* label = hapticText.Get())
        label->SetText(isHapticAllowed ? "Haptic On" : "Haptic Off");
    PreferenceStore::SetInt(kHapticAllowedKey, isHapticAllowed ? kAllowed : kNotAllowed);
    // The façade pushes the switch to its back end in its frame step, so the change is felt
    // (or silenced) from the next feedback after that step.
    if (HapticManager* haptics = HapticManager::instance())
        haptics->HapticAllowed = isHapticAllowed;
}

SettingsPanel::SettingsPanel() = default;
SettingsPanel::SettingsPanel(const SettingsPanel& other) = default;
SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Start() {
    if (platform::Button* button = settingsButton.Get()) {
        button->onClick.Add(this, &SettingsPanel::TogglePanel);
        clicks_ = button;
    }
}

void SettingsPanel::OnDestroy() {
    if (platform::Button* button = clicks_.Get())
        button->onClick.Remove(this, &SettingsPanel::TogglePanel);
}

void SettingsPanel::TogglePanel() {
    if (platform::GameObject* shown = panel.Get())
        shown->SetActive(!shown->activeSelf());
}
