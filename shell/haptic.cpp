// Haptic: one feedback kind per operation, sent to the current device (none: nothing happens).
#include "shell/haptic.h"

#include "platform/services/haptic_device.h"

namespace {

// The device is looked up on each call and never kept, so a replaced device is used from the next
// feedback on.
void Trigger(Haptics::FeedbackType type) {
    if (Haptics::HapticDevice* device = Haptics::HapticDevice::Current()) {
        device->TriggerFeedback(type);
    }
}

}  // namespace

void Haptic::Warning() {
    Trigger(Haptics::FeedbackType::Warning);
}
void Haptic::Failure() {
    Trigger(Haptics::FeedbackType::Failure);
}
void Haptic::Success() {
    Trigger(Haptics::FeedbackType::Success);
}
void Haptic::Light() {
    Trigger(Haptics::FeedbackType::ImpactLight);
}
void Haptic::Medium() {
    Trigger(Haptics::FeedbackType::ImpactMedium);
}
void Haptic::Heavy() {
    Trigger(Haptics::FeedbackType::ImpactHeavy);
}
void Haptic::Selection() {
    Trigger(Haptics::FeedbackType::SelectionChange);
}
// Still reaches the device, as a kind of its own; what it does with it is up to the device.
void Haptic::None() {
    Trigger(Haptics::FeedbackType::None);
}

// The switch lives in the device: Trigger does not check it, and a value set while there is no
// device is lost.
void Haptic::IsEnabled(bool isEnable) {
    if (Haptics::HapticDevice* device = Haptics::HapticDevice::Current()) {
        device->SetFeedbackEnabled(isEnable);
    }
}
