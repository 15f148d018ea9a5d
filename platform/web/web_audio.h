// The browser's sound: Web Audio started by the player's first press (browsers allow no
// sooner) and suspended while the page is hidden; the page mixes mono samples from the audio
// device on its own thread and an audio worklet plays them (a script node where the browser
// has no worklet). Armed once at start-up; without Web Audio the game plays silently.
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
