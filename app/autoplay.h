// The autoplay bot of --autoplay: it plays through the engine's scripted pointer the way a
// player does, touching to start a run and then holding the finger down and dragging it to
// steer. Driven by the frame loop before each frame; the level flow reports each level's end
// to it, and its results go into the run report ("levels").
#pragma once

#include <vector>

#include "platform/headless/scripted_pointer.h"

namespace platform {
class Engine;
}

namespace wingrun {

class RunReport;

struct LevelResult {
    int level = 0;
    bool won = false;
    float distance = 0;
    float moneyEarned = 0;
    double seconds = 0;
};

class Autoplay {
public:
    // Plays `levels` levels, then reports itself finished.
    Autoplay(platform::Engine& engine, int levels);

    // Before each frame: places and moves the finger for the frame about to run.
    void BeforeFrame();
    // A level ended (called by the game's level flow): recorded, and the bot lets go so the
    // next level starts with a fresh touch.
    void LevelEnded(const LevelResult& result);
    bool Finished() const { return static_cast<int>(results_.size()) >= levels_; }

    // "levels" (one entry per level played) and "autoplay" (what was asked and done).
    void WriteTo(RunReport& report) const;

private:
    // Where the finger should be across the screen (0 left edge, 1 right edge) at the run's
    // time `seconds`. Steering policy: a slow weave through the middle of the track.
    float SteerTarget(double seconds) const;

    platform::Engine& engine_;
    platform::ScriptedPointer pointer_;
    int levels_;
    double runStart_ = 0;
    double releasedAt_ = -1;  // when the finger was lifted after a level end
    std::vector<LevelResult> results_;
};

}  // namespace wingrun
