// The player of --replay: before each frame of a run it puts the recorded input of that frame
// into the engine's scripted input and names the time that frame runs for. Driven by the game
// run's loops in place of the autoplay bot; the run stops after the recorded frames.
#pragma once

#include <cstddef>

#include "app/replay_file.h"

namespace platform {
class Engine;
}

namespace wingrun {

class ReplayPlayer {
public:
    ReplayPlayer(InputRecording recording, const platform::Engine& engine);

    // Before frame `frame` (counting from 0): its events go into `input`.
    void BeforeFrame(int frame, platform::ScriptedInput& input);
    // The time the frame last prepared by BeforeFrame runs for.
    double delta() const { return delta_; }

private:
    InputRecording recording_;
    std::size_t next_ = 0;
    double delta_ = 0;
};

}  // namespace wingrun
