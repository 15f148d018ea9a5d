// The page's pull of mixed samples (for its audio worklet or its script node): it runs on the
// page's thread, so the mixer is never reached from two places at once. The samples go through
// one static buffer the page copies after the call.
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_effect.h"

namespace {
constexpr int kBufferFrames = 2048;  // about 46 ms at 44.1 kHz: no gaps on a busy phone
std::array<float, kBufferFrames> g_samples{};
platform::AudioDevice* g_device = nullptr;
}  // namespace

extern "C" {
void wingrun_web_audio_arm(int sampleRate, int bufferFrames, float* buffer);

// Called by the page for each block it sends to the speakers; silence until a device is armed.
EMSCRIPTEN_KEEPALIVE void wingrun_web_audio_pull(int frames) {
    frames = std::clamp(frames, 0, kBufferFrames);
    if (g_device == nullptr) {
        std::fill_n(g_samples.begin(), frames, 0.0f);
        return;
    }
    g_device->Mix(g_samples.data(), frames);
}
}

namespace platform {

void WebAudio::Arm(AudioDevice& device) {
    g_device = &device;
    wingrun_web_audio_arm(kAudioSampleRate, kBufferFrames, g_samples.data());
}

}  // namespace platform
