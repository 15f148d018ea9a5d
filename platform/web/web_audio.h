// The browser's sound: Web Audio started by the player's first gesture (browsers allow no
// sooner), its script node pulling mono samples from the audio device on the page's own
// thread between frames. Armed once at start-up; without Web Audio the game plays silently.
// Internal to platform/web.
#pragma once

namespace platform {

class AudioDevice;

class WebAudio {
public:
    // Arms the start for `device`, which must outlive the page (the program never ends).
    static void Arm(AudioDevice& device);
};

}  // namespace platform
