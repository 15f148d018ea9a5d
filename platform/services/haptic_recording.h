// The recording haptics output: keeps every request that reached a service, felt or not, for
// tests and headless runs to read. Written from any frame phase; nothing else is done with it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/services/haptic_device.h"

namespace Haptics {

class RecordingHapticOutput : public HapticOutput {
public:
    void Play(const HapticPlayback& playback) override { played_.push_back(playback); }

    const std::vector<HapticPlayback>& Played() const { return played_; }
    // Requests of `preset` that were felt.
    std::size_t FeltCount(HapticPreset preset) const;
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPlayback> played_;
};

}  // namespace Haptics
