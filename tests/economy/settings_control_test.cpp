// The haptics switch: a fresh install is on, each click flips the state, its sprite and label
// and stores it, the façade stays silent from the frame after switching off, a stored state is
// applied on the next launch, a stored value other than 0 or 1 reads as off; the settings
// button opens and closes its panel.
#include "economy/settings_control.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/haptic_manager.h"
#include "tests/fixtures/temp_data_dir.h"

namespace {

using Haptics::HapticPreset;

// Plays through app launches on one temporary data directory, so that what one engine stores can
// be read by the next. Each launch builds a haptics façade and a settings switch with its button,
// image and label, then runs a frame in which the switch applies the stored state. Tests click by
// invoking the button's event and compare the switch, its widgets, the preferences and the façade.
// A recorder behind the haptic device tells requests that were felt from those merely received.
// The settings panel has its own small fixture on a plain engine.
constexpr const char* kOnSprite = "textures/ui/haptic_on.png";
constexpr const char* kOffSprite = "textures/ui/haptic_off.png";

class SettingsControlTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }

    // A launch: a fresh haptic device (switched on, as a device starts) and a scene with the
    // cross-platform façade and the settings switch, run for one frame.
    void Launch() {
        device.reset();
        device.emplace(&recorder);
        platform::Scene& scene = engine->ActiveScene();
        haptics = scene.CreateGameObject("HapticManager")->AddComponent<HapticManager>();
        haptics->hapticType = HapticType::CrossPlatform;
        platform::GameObject* settings = scene.CreateGameObject("Settings");
        control = settings->AddComponent<SettingsControl>();
        button = scene.CreateGameObject("HapticButton")->AddComponent<platform::Button>();
        image = button->gameObject()->AddComponent<platform::Image>();
        label = scene.CreateGameObject("HapticText")->AddComponent<platform::Text>();
        // The references are set before the frame below, because the switch writes the stored
        // state into its image and label by the end of that frame.
        control->HapticButton = button;
        control->HapticImage = image;
        control->HapticOnSprite = kOnSprite;
        control->HapticOffSprite = kOffSprite;
        control->hapticText = label;
        engine->RunFrame();
        // Drops anything recorded during the launch, so a test sees only its own requests.
        recorder.Clear();
    }

    // The component pointers belong to the old engine's scene. Launch has to follow at once to
    // point them at the new one; a pointer a test kept from before would dangle.
    void Restart() {
        engine.Restart();
        Launch();
    }

    // Plays one medium impact through the façade; whether it was felt.
    bool Felt() {
        // Clearing first limits the count to this one request, so earlier impacts cannot make it
        // look felt.
        recorder.Clear();
        haptics->MediumImpact();
        return recorder.FeltCount(HapticPreset::MediumImpact) == 1;
    }

    void ExpectShows(bool allowed) {
        EXPECT_EQ(control->isHapticAllowed, allowed);
        EXPECT_EQ(image->sprite, allowed ? kOnSprite : kOffSprite);
        EXPECT_EQ(label->text, allowed ? "Haptic On" : "Haptic Off");
        // The fallback of -1 tells a key that was never stored from a stored 0.
        EXPECT_EQ(engine->prefs().GetInt("isHapticAllowed", -1), allowed ? 1 : 0);
        // The façade's flag follows a click at once, so this holds without a frame in between. The
        // device itself falls silent only with the next frame.
        EXPECT_EQ(haptics->HapticAllowed, allowed);
    }

    // Order matters here: the engine is built from the directory's path, and the device, which
    // points at the recorder, is declared after it and so destroyed before it.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    Haptics::RecordingHapticOutput recorder;
    std::optional<Haptics::HapticDevice> device;
    HapticManager* haptics = nullptr;
    SettingsControl* control = nullptr;
    platform::Button* button = nullptr;
    platform::Image* image = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(SettingsControlTest, FreshInstallIsOnAndStoresIt) {
    // Nothing has been clicked yet, so the stored 1 this expects was written by the launch itself.
    ExpectShows(true);
    EXPECT_TRUE(Felt());
}

TEST_F(SettingsControlTest, EachClickFlipsTheStateAndTwoReturnToTheStart) {
    for (bool expected : {false, true, false, true}) {
        SCOPED_TRACE(expected);
        button->onClick.Invoke();
        ExpectShows(expected);
    }
}

TEST_F(SettingsControlTest, SwitchedOffNothingIsFeltFromTheNextFrameAndOnAgainRestores) {
    button->onClick.Invoke();
    engine->RunFrame();
    EXPECT_FALSE(Felt());
    // The list holds the one request Felt() made after clearing: it was recorded but not counted
    // as felt.
    ASSERT_EQ(recorder.Played().size(), 1u) << "the request still reaches the back end";

    button->onClick.Invoke();
    engine->RunFrame();
    EXPECT_TRUE(Felt());
}

TEST_F(SettingsControlTest, StoredOffIsAppliedAfterARestartFromTheFirstFrame) {
    button->onClick.Invoke();
    Restart();
    ExpectShows(false);
    EXPECT_FALSE(Felt()) << "the first frame of the new launch already silences the device";

    button->onClick.Invoke();
    Restart();
    ExpectShows(true);
    EXPECT_TRUE(Felt());
}

// A value in the preferences before a launch, the state it should lead to, and whether the log
// should name it as faulty.
struct StoredCase {
    int stored;
    bool allowed;
    bool reported;
};

class SettingsControlStoredTest : public SettingsControlTest,
                                  public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsControlStoredTest, StoredValueDecidesTheStateAndOnlyZeroOrOneIsAccepted) {
    const StoredCase c = GetParam();
    // Overwrites the 1 that the launch in SetUp stored, so that the restart below finds the chosen
    // value.
    engine->prefs().SetInt("isHapticAllowed", c.stored);
    platform::LogCapture log;
    Restart();
    // This also checks the stored number: after a launch that found 7, the key must hold 0, so the
    // faulty value is replaced and not just ignored.
    ExpectShows(c.allowed);
    // Compared in both directions: 7 and -1 must be reported, while 0 and 1 must not be.
    EXPECT_EQ(log.Contains("\"isHapticAllowed\" holds " + std::to_string(c.stored)), c.reported);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsControlStoredTest,
                         ::testing::Values(StoredCase{1, true, false}, StoredCase{0, false, false},
                                           StoredCase{7, false, true},
                                           StoredCase{-1, false, true}));

// Text under the key counts as no number at all, so the switch starts on and stores 1. A number
// out of range, by contrast, turns it off.
TEST_F(SettingsControlTest, StoredAsTextReadsAsTheDefaultOn) {
    engine->prefs().SetString("isHapticAllowed", "off");
    Restart();
    ExpectShows(true);
}

TEST_F(SettingsControlTest, WithoutAFacadeTheSwitchStillShowsAndStores) {
    // Leaves the haptics pointer dangling, so the checks below read the label and the preference
    // directly instead of using ExpectShows, which would follow it.
    platform::Destroy(haptics);
    engine->RunFrame();
    button->onClick.Invoke();
    EXPECT_EQ(label->text, "Haptic Off");
    EXPECT_EQ(engine->prefs().GetInt("isHapticAllowed", -1), 0);
}

TEST_F(SettingsControlTest, ADestroyedSwitchNoLongerListensToItsButton) {
    platform::Destroy(control);
    engine->RunFrame();
    button->onClick.Invoke();
    // The launch stored 1. A switch still listening would have flipped it to 0 on the click.
    EXPECT_EQ(engine->prefs().GetInt("isHapticAllowed", -1), 1);
}

class SettingsPanelTest : public ::testing::Test {
protected:
    platform::Engine engine;
};

TEST_F(SettingsPanelTest, SettingsButtonOpensAndClosesThePanel) {
    platform::Scene& scene = engine.ActiveScene();
    auto* opener = scene.CreateGameObject("Settings")->AddComponent<SettingsPanel>();
    auto* gear = scene.CreateGameObject("Gear")->AddComponent<platform::Button>();
    platform::GameObject* panel = scene.CreateGameObject("Panel");
    // Starts closed, so the first click has to open it and the expected states run true, false,
    // true.
    panel->SetActive(false);
    opener->settingsButton = gear;
    opener->panel = panel;
    engine.RunFrame();
    for (bool open : {true, false, true}) {
        gear->onClick.Invoke();
        EXPECT_EQ(panel->activeSelf(), open);
    }
}

TEST_F(SettingsControlTest, TheSoundSwitchIsStoredBesideHapticsAndABadValueReadsAsOff) {
    EXPECT_TRUE(control->isSoundAllowed);
    EXPECT_EQ(engine->prefs().GetInt("isSoundAllowed", -1), 1);
    // Only the sound key is spoiled. Haptics keeps its stored 1, which shows that the two switches
    // are read independently.
    engine->prefs().SetInt("isSoundAllowed", 5);
    platform::LogCapture log;
    Restart();
    EXPECT_FALSE(control->isSoundAllowed);
    EXPECT_TRUE(control->isHapticAllowed) << "the haptics switch is left alone";
    EXPECT_TRUE(log.Contains("\"isSoundAllowed\" holds 5")) << "the faulty key is named";
    // The faulty 5 has been replaced by the 0 it was read as.
    EXPECT_EQ(engine->prefs().GetInt("isSoundAllowed", -1), 0);
}

}  // namespace
