// The desktop haptics output: each felt preset becomes a short gamepad rumble of its own
// strength and length, sent through the hook the window exposes (nothing happens without a
// gamepad). Called from any frame phase on the main thread; leans only on that hook.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/haptic_device.h"

namespace platform {
class Engine;
}

namespace Haptics {

// Motor strengths in 0..1 (low-frequency, high-frequency) and a length in seconds, as the
// window's rumble takes them.
struct Rumble {
    float lowFrequency;
    float highFrequency;
    double seconds;
    bool operator==(const Rumble&) const = default;
};

// The rumble a preset plays; `None` plays nothing (zero length).
Rumble RumbleOf(HapticPreset preset);

class RumbleHapticOutput : public HapticOutput {
public:
    using RumbleHook = std::function<void(const Rumble&)>;

    explicit RumbleHapticOutput(RumbleHook hook) : hook_(std::move(hook)) {}

    void Play(const HapticPlayback& playback) override;

private:
    RumbleHook hook_;
};

// An output that sends each rumble to the engine's back end of the moment (none while there
// is none, as in a headless run).
std::unique_ptr<RumbleHapticOutput> RumbleThroughBackend(platform::Engine& engine);

}  // namespace Haptics
