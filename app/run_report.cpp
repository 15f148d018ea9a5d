// The run report. Steady-state allocations leave out start-up (scene building, first-frame
// caches) so the figure says what a frame of play costs.
#include "app/run_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace wingrun {

RunReport::RunReport() : extra_(std::make_unique<std::map<std::string, nlohmann::json>>()) {}
RunReport::~RunReport() = default;

void RunReport::AddFrame(const FrameSample& sample) {
    updateMsSum_ += sample.updateMs;
    updateMsMax_ = std::max(updateMsMax_, sample.updateMs);
    drawCallsMax_ = std::max(drawCallsMax_, sample.drawCalls);
    allocationsByFrame_.push_back(sample.allocations);
}

void RunReport::Finish(double seconds, bool window) {
    seconds_ = seconds;
    window_ = window;
}

void RunReport::Set(const std::string& key, const nlohmann::json& value) {
    (*extra_)[key] = value;
}

nlohmann::json RunReport::ToJson() const {
    const std::size_t n = allocationsByFrame_.size();
    nlohmann::json out = nlohmann::json::object();
    out["frames"] = n;
    out["seconds"] = seconds_;
    out["update_ms_mean"] = n == 0 ? 0.0 : updateMsSum_ / static_cast<double>(n);
    out["update_ms_max"] = updateMsMax_;
    if (window_)
        out["draw_calls_max"] = drawCallsMax_;
    out["peak_rss_mb"] = PeakRssMb();
    const std::size_t from = n / 2;
    double steady = 0;
    for (std::size_t i = from; i < n; ++i) steady += static_cast<double>(allocationsByFrame_[i]);
    out["allocations_per_frame"] = n == 0 ? 0.0 : steady / static_cast<double>(n - from);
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
