// SettingsControl: the stored haptics and sound switches, their sprites and labels, and the
// façade and audio device they tell;
// SettingsPanel: the settings button that shows and hides the panel, and the run start that
// closes it.
#include "economy/settings_control.h"

#include "core/game_manager.h"
#include "persistence/preference_store.h"
#include "platform/audio/audio_device.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/haptic_manager.h"

namespace {

constexpr int kAllowed = 1;
constexpr int kNotAllowed = 0;

// Only 1 allows. Any other stored number is a fault of the store: it reads as not allowed (the
// update then overwrites it with 0) and is reported once, naming the key.
bool StoredAllowed(std::string_view key, std::string_view what) {
    const int stored = PreferenceStore::GetInt(key, kAllowed);
    if (stored != kAllowed && stored != kNotAllowed) {
        platform::Log::Warning("SettingsControl: preference \"" + std::string(key) + "\" holds " +
                               std::to_string(stored) + ", neither 0 nor 1; " + std::string(what) +
                               " off and 0 is stored");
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
    if (platform::Button* button = SoundButton.Get()) {
        button->onClick.Add(this, &SettingsControl::SoundButtonFunc);
        soundClicks_ = button;
    }
    isHapticAllowed = StoredAllowed(kHapticAllowedKey, "haptics are");
    UpdateButton();
    isSoundAllowed = StoredAllowed(kSoundAllowedKey, "sound is");
    UpdateSoundButton();
}

void SettingsControl::OnDestroy() {
    if (platform::Button* button = clicks_.Get())
        button->onClick.Remove(this, &SettingsControl::HapticButtonFunc);
    if (platform::Button* button = soundClicks_.Get())
        button->onClick.Remove(this, &SettingsControl::SoundButtonFunc);
}

void SettingsControl::HapticButtonFunc() {
    isHapticAllowed = !isHapticAllowed;
    UpdateButton();
}

void SettingsControl::UpdateButton() {
    if (platform::Image* image = HapticImage.Get())
        image->sprite = isHapticAllowed ? HapticOnSprite : HapticOffSprite;
    if (platform::Text* label = hapticText.Get())
        label->SetText(isHapticAllowed ? hapticOnText : hapticOffText);
    PreferenceStore::SetInt(kHapticAllowedKey, isHapticAllowed ? kAllowed : kNotAllowed);
    // The façade pushes the switch to its back end in its frame step, so the change is felt
    // (or silenced) from the next feedback after that step.
    if (HapticManager* haptics = HapticManager::instance())
        haptics->HapticAllowed = isHapticAllowed;
}

void SettingsControl::SoundButtonFunc() {
    isSoundAllowed = !isSoundAllowed;
    UpdateSoundButton();
}

// The device takes the switch at once: a sound still ringing falls silent with the click.
void SettingsControl::UpdateSoundButton() {
    if (platform::Image* image = SoundImage.Get())
        image->sprite = isSoundAllowed ? SoundOnSprite : SoundOffSprite;
    if (platform::Text* label = soundText.Get())
        label->SetText(isSoundAllowed ? soundOnText : soundOffText);
    PreferenceStore::SetInt(kSoundAllowedKey, isSoundAllowed ? kAllowed : kNotAllowed);
    if (platform::AudioDevice* audio = platform::AudioDevice::Current())
        audio->SetEnabled(isSoundAllowed);
}

SettingsPanel::SettingsPanel() = default;
SettingsPanel::SettingsPanel(const SettingsPanel& other) = default;
SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Start() {
    if (platform::Button* button = settingsButton.Get()) {
        button->onClick.Add(this, &SettingsPanel::TogglePanel);
        clicks_ = button;
    }
    GameManager::OnGameStart.Add(this, &SettingsPanel::RunStarted);
}

void SettingsPanel::OnDestroy() {
    if (platform::Button* button = clicks_.Get())
        button->onClick.Remove(this, &SettingsPanel::TogglePanel);
    GameManager::OnGameStart.Remove(this, &SettingsPanel::RunStarted);
}

void SettingsPanel::RunStarted(bool started) {
    if (!started)
        return;
    if (platform::GameObject* shown = panel.Get())
        shown->SetActive(false);
}

void SettingsPanel::TogglePanel() {
    if (platform::GameObject* shown = panel.Get())
        shown->SetActive(!shown->activeSelf());
}
