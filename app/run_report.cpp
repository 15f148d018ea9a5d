// The run report. Steady-state allocations leave out start-up (scene building, first-frame
// caches) and the transitions around each level's play, so the figure says what a frame of
// play costs.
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

// `<name>_mean` and `<name>_p99` of `ms`; the 99th percentile is the nearest-rank one (the
// slowest value of fewer than 100).
void WriteMeanAndP99(nlohmann::json& out, const std::string& name, const std::vector<double>& ms) {
    const std::size_t n = ms.size();
    double sum = 0;
    for (double v : ms) sum += v;
    out[name + "_mean"] = n == 0 ? 0.0 : sum / static_cast<double>(n);
    if (n == 0) {
        out[name + "_p99"] = 0.0;
        return;
    }
    std::vector<double> sorted = ms;
    const std::size_t rank = (n * 99 + 99) / 100;  // ceil(0.99 n), at least 1
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1),
                     sorted.end());
    out[name + "_p99"] = sorted[rank - 1];
}

}  // namespace

RunReport::RunReport() : extra_(std::make_unique<std::map<std::string, nlohmann::json>>()) {}
RunReport::~RunReport() = default;

void RunReport::AddFrame(const FrameSample& sample) {
    updateMsSum_ += sample.updateMs;
    updateMsMax_ = std::max(updateMsMax_, sample.updateMs);
    drawCallsMax_ = std::max(drawCallsMax_, sample.drawCalls);
    allocationsByFrame_.push_back(sample.allocations);
    playByFrame_.push_back(LevelInPlay());
    renderMsSum_ += sample.renderMs;
    if (frameMs_.empty())
        startToFirstFrameMs_ = sample.sinceStartMs;
    frameMs_.push_back(sample.updateMs + sample.renderMs);
    if (sample.periodMs > 0)
        periodMs_.push_back(sample.periodMs);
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
    WriteMeanAndP99(out, "frame_ms", frameMs_);
    if (window_)
        WriteMeanAndP99(out, "frame_period_ms", periodMs_);
}

nlohmann::json RunReport::ToJson() const {
    const std::size_t n = allocationsByFrame_.size();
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
    double steady = 0;
    std::size_t steadyFrames = 0;
    for (std::size_t i = n / 2; i < n; ++i) {
        if (!playByFrame_[i])
            continue;
        steady += static_cast<double>(allocationsByFrame_[i]);
        ++steadyFrames;
    }
    out["allocations_per_frame"] =
        steadyFrames == 0 ? 0.0 : steady / static_cast<double>(steadyFrames);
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
