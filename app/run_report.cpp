// The run report. Steady-state allocations leave out start-up (scene building, first-frame
// caches) and the transitions around each level's play, so the figure says what a frame of
// play costs. Nothing is kept per frame: the memory of a long run stays flat.
#include "app/run_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/game_manager.h"

namespace wingrun {

namespace {

// A level is being played: started by the first touch and not yet finished. No live manager
// (a bare engine, a scene without a level) counts as play.
bool LevelInPlay() {
    const GameManager* game = GameManager::Instance();
    return game == nullptr || (game->isGameStarted && !game->isGameFinished);
}

}  // namespace

RunReport::RunReport() : extra_(std::make_unique<std::map<std::string, nlohmann::json>>()) {}
RunReport::~RunReport() = default;

void RunReport::AddFrame(const FrameSample& sample) {
    updateMsSum_ += sample.updateMs;
    updateMsMax_ = std::max(updateMsMax_, sample.updateMs);
    drawCallsMax_ = std::max(drawCallsMax_, sample.drawCalls);
    NoteAllocations(LevelInPlay(), sample.allocations);
    renderMsSum_ += sample.renderMs;
    if (frames_ == 0)
        startToFirstFrameMs_ = sample.sinceStartMs;
    frameTimes_.Add(sample.updateMs + sample.renderMs);
    if (sample.periodMs > 0)
        periodTimes_.Add(sample.periodMs);
    ++frames_;
}

void RunReport::MeanAndP99::Add(double ms) {
    sum += ms;
    ++count;
    percentile.Add(ms);
}

// The 99th percentile is the nearest-rank one to within 0.05 % (the slowest frame of a run
// shorter than 100 frames).
void RunReport::MeanAndP99::Write(nlohmann::json& out, const std::string& name) const {
    out[name + "_mean"] = count == 0 ? 0.0 : sum / static_cast<double>(count);
    out[name + "_p99"] = percentile.P99();
}

void RunReport::NoteAllocations(bool play, std::uint64_t allocations) {
    const std::uint64_t kept = play ? allocations : 0;
    if (!stretches_.empty() && stretches_.back().play == play &&
        stretches_.back().allocations == kept) {
        ++stretches_.back().frames;
        return;
    }
    stretches_.push_back({play, kept, 1});
}

// The frames of play from frame n / 2 on.
double RunReport::SteadyAllocationsPerFrame() const {
    const std::uint64_t firstCounted = frames_ / 2;
    std::uint64_t start = 0, steadyFrames = 0;
    double steady = 0;
    for (const FrameStretch& stretch : stretches_) {
        const std::uint64_t end = start + stretch.frames;
        if (stretch.play && end > firstCounted) {
            const std::uint64_t counted = end - std::max(start, firstCounted);
            steady += static_cast<double>(stretch.allocations) * static_cast<double>(counted);
            steadyFrames += counted;
        }
        start = end;
    }
    return steadyFrames == 0 ? 0.0 : steady / static_cast<double>(steadyFrames);
}

void RunReport::Finish(double seconds, bool window) {
    seconds_ = seconds;
    window_ = window;
}

void RunReport::Set(const std::string& key, const nlohmann::json& value) {
    (*extra_)[key] = value;
}

// "frame_ms_*": the whole frame, update, render and present, so a frame-rate regression shows
// in one run. "frame_period_ms_*" (window): present to present, what the player sees, sleeps
// and waits for the display included.
void RunReport::WriteFrameTimes(nlohmann::json& out) const {
    frameTimes_.Write(out, "frame_ms");
    if (window_)
        periodTimes_.Write(out, "frame_period_ms");
}

nlohmann::json RunReport::ToJson() const {
    const std::uint64_t n = frames_;
    nlohmann::json out = nlohmann::json::object();
    out["frames"] = n;
    out["seconds"] = seconds_;
    out["update_ms_mean"] = n == 0 ? 0.0 : updateMsSum_ / static_cast<double>(n);
    out["update_ms_max"] = updateMsMax_;
    WriteFrameTimes(out);
    if (window_) {
        out["draw_calls_max"] = drawCallsMax_;
        out["render_ms_mean"] = n == 0 ? 0.0 : renderMsSum_ / static_cast<double>(n);
    }
    if (n > 0)
        out["start_to_first_frame_ms"] = startToFirstFrameMs_;
    out["peak_rss_mb"] = PeakRssMb();
    out["allocations_per_frame"] = SteadyAllocationsPerFrame();
    for (const auto& [key, value] : *extra_) out[key] = value;
    return out;
}

bool RunReport::Write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToJson().dump(2) << '\n';
    file.close();
    if (!file) {
        std::fprintf(stderr, "wingrun: the report could not be written to %s\n", path.c_str());
        return false;
    }
    return true;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kibibytes
}

}  // namespace wingrun
