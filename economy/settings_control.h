// The haptics and sound switches of the settings screen: each button toggles its switch, shows
// the state by sprite and label, keeps it under "isHapticAllowed" or "isSoundAllowed" and hands
// it to the haptics façade or the audio device; SettingsPanel opens and closes the small panel
// that holds them. Start step and button clicks (input phase); leans on the preference store,
// shell/haptic_manager.h and the engine's audio device.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

class SettingsControl : public platform::Component {
public:
    // 1 while haptics are allowed, 0 when not; a missing key reads as allowed.
    static constexpr std::string_view kHapticAllowedKey = "isHapticAllowed";
    // 1 while sound is on, 0 when every bus is silent; a missing key reads as on.
    static constexpr std::string_view kSoundAllowedKey = "isSoundAllowed";

    // Copied out of line: the referenced types are only declared here.
    SettingsControl();
    SettingsControl(const SettingsControl& other);
    ~SettingsControl() override;

    platform::Ref<platform::Button> HapticButton;
    platform::Ref<platform::Image> HapticImage;
    // Sprite paths of the two states.
    std::string HapticOnSprite;
    std::string HapticOffSprite;
    platform::Ref<platform::Text> hapticText;
    bool isHapticAllowed = true;
    // The sound switch beside it; may be absent.
    platform::Ref<platform::Button> SoundButton;
    platform::Ref<platform::Image> SoundImage;
    std::string SoundOnSprite;
    std::string SoundOffSprite;
    platform::Ref<platform::Text> soundText;
    bool isSoundAllowed = true;
    // Authored texts of the two labels in each state.
    std::string hapticOnText = "Haptic On";
    std::string hapticOffText = "Haptic Off";
    std::string soundOnText = "Sound On";
    std::string soundOffText = "Sound Off";

    // Reads the stored switches and applies them. The component sits on an object that is active
    // from the scene's start, so a switch stored off silences the first frame already.
    void Start() override;
    void OnDestroy() override;

    // Toggles the switch.
    void HapticButtonFunc();
    // Shows the state, stores it and hands it to the haptics façade.
    void UpdateButton();
    // Toggles the sound switch.
    void SoundButtonFunc();
    // Shows the sound state, stores it and switches the audio device's buses on or off.
    void UpdateSoundButton();

private:
    // The buttons whose clicks these switches listen to.
    platform::Ref<platform::Button> clicks_;
    platform::Ref<platform::Button> soundClicks_;
};

// The settings button: each click opens the settings panel when it is closed and closes it when
// it is open; the run's start closes it, so it never covers the HUD during a run.
class SettingsPanel : public platform::Component {
public:
    SettingsPanel();
    SettingsPanel(const SettingsPanel& other);
    ~SettingsPanel() override;

    platform::Ref<platform::Button> settingsButton;
    platform::Ref<platform::GameObject> panel;

    void Start() override;
    void OnDestroy() override;

    void TogglePanel();
    // OnGameStart: true closes the panel; the run's end leaves it as it is.
    void RunStarted(bool started);

private:
    platform::Ref<platform::Button> clicks_;
};
