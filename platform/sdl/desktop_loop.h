// The desktop frame loop: pumps window events, measures the real frame delta, runs one engine
// frame per iteration, shows it, and holds the target frame rate (vsync, and a timer cap for
// displays without vsync or faster than the target). Focus loss pauses the game and tells
// every component; closing the window tells them the game quits, then the loop ends.
#pragma once

#include <functional>

namespace platform {

class Engine;
class SdlBackend;

struct DesktopLoopHooks {
    // Between frames, when the player pressed R: reload content and restart the scene.
    std::function<void()> restart;
    // Between frames, when the player pressed Esc: arrange a picture of the next frame.
    std::function<void()> screenshot;
    // Before each frame, with the frame's index (from 0); true ends the loop before it runs.
    std::function<bool(int frame)> shouldStop;
    // After each frame, with the real milliseconds of its game work (render left out).
    std::function<void(double updateMs)> frameDone;
};

// Runs until the window closes, the game asks to quit or `hooks.shouldStop` says so. Returns
// the number of frames run.
int RunDesktopLoop(Engine& engine, SdlBackend& backend, const DesktopLoopHooks& hooks);

}  // namespace platform
