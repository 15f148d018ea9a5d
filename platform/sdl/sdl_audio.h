// The desktop's sound: an SDL audio device whose callback pulls mono samples from the audio
// device on SDL's audio thread. Opened once at start-up next to the window; a missing or
// failing device is one log line and the game plays on silently. Names no SDL type.
#pragma once

#include <memory>

namespace platform {

class AudioDevice;

class SdlAudio {
public:
    // The playing device, or null after one log line when there is none. `device` must
    // outlive the returned object.
    static std::unique_ptr<SdlAudio> Open(AudioDevice& device);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

private:
    explicit SdlAudio(unsigned deviceId) : deviceId_(deviceId) {}
    unsigned deviceId_;
};

}  // namespace platform
