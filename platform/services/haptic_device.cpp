// HapticDevice: the two services' switches and the hand-off to the current output.
#include "platform/services/haptic_device.h"

namespace Haptics {
namespace {
// Live devices form a stack: each constructor saves the current device in previous_ and takes its
// place, and the destructor puts the saved one back. Requests from both services meet in Send,
// which adds the service's switch as the felt flag.
HapticDevice* g_current = nullptr;
}  // namespace

HapticDevice::HapticDevice(HapticOutput* output) : output_(output), previous_(g_current) {
    g_current = this;
}

// Devices must end in reverse order of creation: with A then B, ending A first would make B's
// destructor bring back a dead A. The output is not deleted here, so its owner must outlive its
// use.
HapticDevice::~HapticDevice() {
    g_current = previous_;
}

HapticDevice* HapticDevice::Current() {
    return g_current;
}

void HapticDevice::PlayPreset(HapticPreset preset) {
    Send(HapticService::CrossPlatform, preset, hapticsActive_);
}

void HapticDevice::TriggerFeedback(FeedbackType type) {
    Send(HapticService::FeedbackKinds, PresetOf(type), feedbackEnabled_);
}

// A switched-off service still sends its request, with felt false.
void HapticDevice::Send(HapticService service, HapticPreset preset, bool felt) {
    if (output_ != nullptr)
        output_->Play(HapticPlayback{service, preset, felt});
}

HapticPreset PresetOf(FeedbackType type) {
    switch (type) {
        case FeedbackType::SelectionChange:
            return HapticPreset::Selection;
        case FeedbackType::ImpactLight:
            return HapticPreset::LightImpact;
        case FeedbackType::ImpactMedium:
            return HapticPreset::MediumImpact;
        case FeedbackType::ImpactHeavy:
            return HapticPreset::HeavyImpact;
        case FeedbackType::Success:
            return HapticPreset::Success;
        case FeedbackType::Warning:
            return HapticPreset::Warning;
        case FeedbackType::Failure:
            return HapticPreset::Failure;
        case FeedbackType::None:
            return HapticPreset::None;
    }
    // Reached only by a value outside the enumerators.
    return HapticPreset::None;
}

}  // namespace Haptics
