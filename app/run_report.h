// The run report of --report: one JSON object with the run's frame statistics, written when the
// run ends. The frame loops feed it one sample per frame; the bot and later game-facing code
// add fields of their own with Set (e.g. "launches", "levels").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/frame_time_percentile.h"

namespace wingrun {

struct FrameSample {
    double updateMs = 0;  // the frame's game work, render excluded
    int drawCalls = 0;
    std::uint64_t allocations = 0;  // heap allocations made during the frame
    double renderMs = 0;            // drawing and presenting the frame; 0 without a window
    double sinceStartMs = 0;        // wall time from the program's start to the frame's end
    // From the previous frame's present to this one's (window only); 0 for the first frame and
    // without a window.
    double periodMs = 0;
};

class RunReport {
public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Allocations per frame are averaged over the frames of play in the second half of the
    // run, after start-up (scene building, first-use caches) has settled. A frame is one of
    // play unless a level's game manager is live and its level is not running at the frame's
    // end: the start screen before the first touch, the frame that ends the level (it writes
    // the save) and the result panel after it are transitions, not play. Without a game
    // manager every frame counts. The first frame's `sinceStartMs` is the start-up time.
    void AddFrame(const FrameSample& sample);
    // `seconds` of simulated time; `window` decides whether draw calls and render times are
    // reported.
    void Finish(double seconds, bool window);

    // A field of its own, replacing any earlier value under `key`.
    void Set(const std::string& key, const nlohmann::json& value);

    nlohmann::json ToJson() const;
    // One line on stderr and false when the file cannot be written.
    bool Write(const std::string& path) const;

    int frames() const { return static_cast<int>(frames_); }

private:
    // Consecutive frames of one kind: frames of play that each made `allocations`, or frames of
    // transition (whatever they made). A run of hundreds of levels keeps a handful per level,
    // where a sample per frame would grow by tens of kilobytes a level.
    struct FrameStretch {
        bool play = false;
        std::uint64_t allocations = 0;
        std::uint64_t frames = 0;
    };
    void WriteFrameTimes(nlohmann::json& out) const;
    void NoteAllocations(bool play, std::uint64_t allocations);
    double SteadyAllocationsPerFrame() const;

    double updateMsSum_ = 0, updateMsMax_ = 0, renderMsSum_ = 0, seconds_ = 0;
    double startToFirstFrameMs_ = 0;
    // A mean and a 99th percentile kept in memory that does not grow with the run.
    struct MeanAndP99 {
        double sum = 0;
        std::uint64_t count = 0;
        FrameTimePercentile percentile;
        void Add(double ms);
        // "<name>_mean" and "<name>_p99".
        void Write(nlohmann::json& out, const std::string& name) const;
    };
    MeanAndP99 frameTimes_;   // update, render and present of every frame
    MeanAndP99 periodTimes_;  // present to present, frames after the first
    std::uint64_t frames_ = 0;
    int drawCallsMax_ = 0;
    bool window_ = false;
    std::vector<FrameStretch> stretches_;
    std::unique_ptr<std::map<std::string, nlohmann::json>> extra_;
};

// The process's peak resident set so far, in mebibytes.
double PeakRssMb();

}  // namespace wingrun
