// The browser frame loop: one engine frame per animation frame (the browser paces it to the
// display and stops it while the page is hidden), with the measured delta (the engine caps
// it). A hidden page is focus loss: the game pauses and saves, and the data folder is stored
// at once; showing the page again resumes it.
#pragma once

#include <functional>

namespace platform {

class Engine;
class WebBackend;

struct WebLoopHooks {
    // After each frame, with the real milliseconds of its whole work and of its render.
    std::function<void(double frameMs, double renderMs)> frameDone;
};

// Starts the loop and returns; the page keeps running it. `engine`, `backend` and the hooks'
// captures must live as long as the page.
void StartWebLoop(Engine& engine, WebBackend& backend, WebLoopHooks hooks);

}  // namespace platform
