// The device's haptics as the game reaches it: a cross-platform service of named presets with a
// global on/off switch, and an iOS-style feedback service of feedback kinds with an enabled
// switch. Whatever reaches either service goes to one output (a recorder in tests, gamepad
// rumble on desktop) marked felt or not. Called from any frame phase on the main thread.
#pragma once

#include <cstdint>

namespace Haptics {

// The cross-platform service's presets.
enum class HapticPreset : std::int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

// The iOS-style feedback service's kinds.
enum class FeedbackType : std::int32_t {
    SelectionChange,
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    Success,
    Warning,
    Failure,
    None
};

enum class HapticService : std::int32_t { CrossPlatform, FeedbackKinds };

// One request that reached a service. `felt` is false while that service is switched off.
struct HapticPlayback {
    HapticService service;
    HapticPreset preset;  // a feedback kind is reported as the preset of the same meaning
    bool felt;
    bool operator==(const HapticPlayback&) const = default;
};

// Where requests end up.
class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void Play(const HapticPlayback& playback) = 0;
};

// The device for the life of the program (or of a test). Creating one makes it current until
// it is destroyed, as log captures nest; with no device, requests go nowhere.
class HapticDevice {
public:
    explicit HapticDevice(HapticOutput* output = nullptr);
    ~HapticDevice();
    HapticDevice(const HapticDevice&) = delete;
    HapticDevice& operator=(const HapticDevice&) = delete;

    static HapticDevice* Current();

    void SetOutput(HapticOutput* output) { output_ = output; }

    // The cross-platform service.
    void PlayPreset(HapticPreset preset);
    void SetHapticsActive(bool active) { hapticsActive_ = active; }
    bool HapticsActive() const { return hapticsActive_; }

    // The feedback-kind service.
    void TriggerFeedback(FeedbackType type);
    void SetFeedbackEnabled(bool enabled) { feedbackEnabled_ = enabled; }
    bool FeedbackEnabled() const { return feedbackEnabled_; }

private:
    void Send(HapticService service, HapticPreset preset, bool felt);

    HapticOutput* output_;
    HapticDevice* previous_;
    bool hapticsActive_ = true;
    bool feedbackEnabled_ = true;
};

// The preset a feedback kind feels like.
HapticPreset PresetOf(FeedbackType type);

}  // namespace Haptics
