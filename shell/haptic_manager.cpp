// HapticManager: each operation plays its preset on the cross-platform service, or calls the
// Haptic wrapper's kind on the feedback-kind back end (rigid and soft fall back to medium and
// light, which that service lacks of its own).
#include "shell/haptic_manager.h"

#include "platform/core/engine.h"
#include "platform/services/haptic_device.h"
#include "shell/haptic.h"

namespace {

using Haptics::HapticPreset;

// HapticAllowed is not checked here; it takes effect only through the switch that Update sets on
// the device.
void PlayPreset(HapticPreset preset) {
    if (Haptics::HapticDevice* device = Haptics::HapticDevice::Current()) {
        device->PlayPreset(preset);
    }
}

// The feedback-kind back end needs the Haptic singleton in the scene; without it nothing plays.
template <class F>
void OnHaptic(F&& call) {
    // Looked up per call, so the wrapper may appear or go away while the manager lives.
    if (Haptic* haptic = Haptic::Instance())
        call(*haptic);
}

}  // namespace

void HapticManager::Awake() {
    SingletonSlot<HapticManager>::ClaimFirst(this, *this, SingletonDuplicate::DestroysComponent);
}

// The player's one switch covers both services, whichever the façade plays on: door gates also
// play feedback kinds through the Haptic wrapper directly, and a switch left on there would
// still be felt with haptics off.
void HapticManager::Update() {
    Haptics::HapticDevice* device = Haptics::HapticDevice::Current();
    if (device == nullptr)
        return;
    device->SetHapticsActive(HapticAllowed);
    if (Haptic* haptic = Haptic::Instance())
        haptic->IsEnabled(HapticAllowed);
    else
        device->SetFeedbackEnabled(HapticAllowed);
}

// The pattern for the operations below: the cross-platform type plays a preset and returns, and
// any other type value falls through to the wrapper.
void HapticManager::Selection() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::Selection);
    OnHaptic([](Haptic& h) { h.Selection(); });
}

void HapticManager::Success() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::Success);
    OnHaptic([](Haptic& h) { h.Success(); });
}

void HapticManager::Warning() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::Warning);
    OnHaptic([](Haptic& h) { h.Warning(); });
}

void HapticManager::Fail() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::Failure);
    // The wrapper calls this kind Failure, as the preset does; only the manager's operation is
    // named Fail.
    OnHaptic([](Haptic& h) { h.Failure(); });
}

void HapticManager::LightImpact() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::LightImpact);
    OnHaptic([](Haptic& h) { h.Light(); });
}

void HapticManager::MediumImpact() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::MediumImpact);
    OnHaptic([](Haptic& h) { h.Medium(); });
}

void HapticManager::HeavyImpact() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::HeavyImpact);
    OnHaptic([](Haptic& h) { h.Heavy(); });
}

void HapticManager::RigidImpact() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::RigidImpact);
    // On this path RigidImpact becomes Haptic::Medium and then ImpactMedium, the same feedback as
    // MediumImpact.
    OnHaptic([](Haptic& h) { h.Medium(); });
}

void HapticManager::SoftImpact() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::SoftImpact);
    // Ends as ImpactLight, so soft and light differ only on the cross-platform path.
    OnHaptic([](Haptic& h) { h.Light(); });
}

void HapticManager::None() {
    if (hapticType == HapticType::CrossPlatform)
        return PlayPreset(HapticPreset::None);
    OnHaptic([](Haptic& h) { h.None(); });
}
