// The haptics switch of the settings screen: one button toggles haptic feedback, shows the
// state by sprite and label, keeps it under "isHapticAllowed" and hands it to the haptics
// façade; SettingsPanel opens and closes the small panel that holds it. Start step and button
// clicks (input phase); leans on the preference store and shell/haptic_manager.h.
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

    // Reads the stored switch and applies it. The component sits on an object that is active
    // from the scene's start, so a switch stored off silences the first frame already.
    void Start() override;
    void OnDestroy() override;

    // Toggles the switch.
    void HapticButtonFunc();
    // Shows the state, stores it and hands it to the haptics façade.
    void UpdateButton();

private:
    // The button whose click this switch listens to.
    platform::Ref<platform::Button> clicks_;
};

// The settings button: each click opens the settings panel when it is closed and closes it when
// it is open.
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

private:
    platform::Ref<platform::Button> clicks_;
};
