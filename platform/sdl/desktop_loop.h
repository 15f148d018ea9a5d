// The desktop frame loop: pumps window events, measures the real frame delta, runs one engine
// frame per iteration, shows it, and holds the target frame rate (vsync, and a timer cap for
// displays without vsync or faster than the target). Focus loss pauses the game and tells
// every component; closing the window tells them the game quits, then the loop ends.
#pragma once

#include <functional>

namespace platform {

class Engine;
class SdlBackend;

// What one frame of the loop took, measured by the loop.
struct FrameTiming {
    double workMs = 0;     // the engine frame: game work and drawing
    double presentMs = 0;  // the swap that showed it (waits for vsync where the display has it)
    // From the previous frame's present to this one's: the frame period a player sees; 0 for
    // the first frame.
    double periodMs = 0;
};

struct DesktopLoopHooks {
    // Between frames, when the player pressed R: reload content and restart the scene.
    std::function<void()> restart;
    // Between frames, when the player pressed Esc: arrange a picture of the next frame.
    std::function<void()> screenshot;
    // Before each frame, with the frame's index (from 0); true ends the loop before it runs.
    std::function<bool(int frame)> shouldStop;
    // After each frame has been presented, with its timing.
    std::function<void(const FrameTiming& timing)> frameDone;
};

// Runs until the window closes, the game asks to quit or `hooks.shouldStop` says so. Returns
// the number of frames run.
int RunDesktopLoop(Engine& engine, SdlBackend& backend, const DesktopLoopHooks& hooks);

}  // namespace platform
