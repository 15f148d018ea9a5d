// RumbleHapticOutput: the preset table and the hand-off to the window's rumble hook. Impacts
// scale from a short soft buzz to a long strong one; the notification presets are longer still.
#include "platform/services/haptic_rumble.h"

#include "platform/core/backend.h"
#include "platform/core/engine.h"

namespace Haptics {

Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.0f, 0.30f, 0.02};
        case HapticPreset::Success:
            return {0.35f, 0.60f, 0.12};
        case HapticPreset::Warning:
            return {0.50f, 0.50f, 0.15};
        case HapticPreset::Failure:
            return {0.80f, 0.40f, 0.25};
        case HapticPreset::LightImpact:
            return {0.20f, 0.30f, 0.04};
        case HapticPreset::MediumImpact:
            return {0.45f, 0.50f, 0.06};
        case HapticPreset::HeavyImpact:
            return {0.90f, 0.70f, 0.09};
        case HapticPreset::RigidImpact:
            return {0.60f, 0.90f, 0.03};
        case HapticPreset::SoftImpact:
            return {0.30f, 0.15f, 0.07};
        case HapticPreset::None:
            return {0.0f, 0.0f, 0.0};
    }
    return {0.0f, 0.0f, 0.0};
}

void RumbleHapticOutput::Play(const HapticPlayback& playback) {
    if (!playback.felt || !hook_)
        return;
    const Rumble rumble = RumbleOf(playback.preset);
    if (rumble.seconds > 0)
        hook_(rumble);
}

std::unique_ptr<RumbleHapticOutput> RumbleThroughBackend(platform::Engine& engine) {
    return std::make_unique<RumbleHapticOutput>([&engine](const Rumble& r) {
        if (platform::Backend* backend = engine.backend())
            backend->Rumble(r.lowFrequency, r.highFrequency, r.seconds);
    });
}

}  // namespace Haptics
