// The autoplay bot. Between levels the finger is lifted for a moment so the game sees a fresh
// press for the next run, as it would from a person.
#include "app/autoplay.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "platform/engine.h"

namespace wingrun {
namespace {
constexpr float kFingerHeight = 0.3f;  // viewport y where a thumb rests
constexpr double kLiftSeconds = 1.0;   // finger off the screen between levels
constexpr double kWeavePeriod = 6.0;   // seconds for one sweep left and back
constexpr float kWeaveReach = 0.2f;    // share of the screen width to each side
}  // namespace

Autoplay::Autoplay(platform::Engine& engine, int levels)
    : engine_(engine), pointer_(engine.scriptedInput(), engine.screenSize()), levels_(levels) {}

float Autoplay::SteerTarget(double seconds) const {
    return 0.5f + kWeaveReach * static_cast<float>(
                                    std::sin(2.0 * platform::math::kPi * seconds / kWeavePeriod));
}

void Autoplay::BeforeFrame() {
    if (Finished()) {
        pointer_.Release();
        return;
    }
    const double now = engine_.unscaledTime();
    if (!pointer_.down()) {
        if (releasedAt_ >= 0 && now - releasedAt_ < kLiftSeconds)
            return;
        pointer_.Press(pointer_.ViewportToScreen({0.5f, kFingerHeight}));
        runStart_ = now;
        releasedAt_ = -1;
        return;
    }
    pointer_.MoveTo(pointer_.ViewportToScreen({SteerTarget(now - runStart_), kFingerHeight}));
}

void Autoplay::LevelEnded(const LevelResult& result) {
    results_.push_back(result);
    pointer_.Release();
    releasedAt_ = engine_.unscaledTime();
}

void Autoplay::WriteTo(RunReport& report) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelResult& r : results_) {
        levels.push_back({{"level", r.level},
                          {"won", r.won},
                          {"distance", r.distance},
                          {"money_earned", r.moneyEarned},
                          {"seconds", r.seconds}});
    }
    report.Set("levels", levels);
    report.Set("autoplay", {{"levels_requested", levels_},
                            {"levels_played", static_cast<int>(results_.size())},
                            {"finished", Finished()}});
}

}  // namespace wingrun
