// RecordingHapticOutput: counting over the recorded requests.
#include "platform/services/haptic_recording.h"

#include <algorithm>

namespace Haptics {

std::size_t RecordingHapticOutput::FeltCount(HapticPreset preset) const {
    return static_cast<std::size_t>(
        std::count_if(played_.begin(), played_.end(),
                      [preset](const HapticPlayback& p) { return p.felt && p.preset == preset; }));
}

}  // namespace Haptics
