// Cycle arithmetic of both tween systems (see tween_cycle.h). Called from the tween phase.
#include "platform/tween/detail/tween_cycle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::detail {

double ToSeconds(float seconds) {
    return std::round(static_cast<double>(std::max(0.0f, seconds)) * 1e6) / 1e6;
}

double TotalLength(const Cycles& c) {
    if (c.count < 0)
        return std::numeric_limits<double>::infinity();
    return c.length * c.count;
}

namespace {
bool IsWayBack(const Cycles& c, double cycle) {
    // Cycle counts stay far below 2^63 (that many seconds would be needed), so the parity of
    // the integer is exact.
    return c.backAndForth && (static_cast<long long>(cycle) & 1) != 0;
}
}  // namespace

CyclePoint LocateCycle(const Cycles& c, double bodyTime) {
    CyclePoint p;
    double cycle = 0;
    if (c.length <= 0) {
        // A zero-length cycle is over as soon as it is reached; an endless one stays at its end.
        p.finished = c.count >= 0;
        cycle = c.count > 0 ? c.count - 1 : 0;
        p.fraction = 1;
    } else if (bodyTime >= TotalLength(c) - kTimeEpsilon) {
        p.finished = true;
        cycle = c.count - 1;
        p.fraction = 1;
    } else {
        const double cycles = std::max(0.0, bodyTime + kTimeEpsilon) / c.length;
        cycle = std::floor(cycles);
        p.fraction = static_cast<float>(std::min(1.0, cycles - cycle));
    }
    if (IsWayBack(c, cycle))
        p.fraction = 1 - p.fraction;
    return p;
}

float EndFraction(const Cycles& c, double bodyTime) {
    if (c.count >= 0 || c.length <= 0)
        return LocateCycle(c, TotalLength(c)).fraction;
    const double cycle = std::floor(std::max(0.0, bodyTime + kTimeEpsilon) / c.length);
    return IsWayBack(c, cycle) ? 0.0f : 1.0f;
}

void CycleClock::Start(const Cycles& c) {
    length_ = c.length;
    count_ = c.count;
    backAndForth_ = c.backAndForth;
    inverse_ = c.length > 0 ? 1.0 / c.length : 0;
    cycleStart_ = 0;
    back_ = 0;
    windowEnd_ = -std::numeric_limits<double>::infinity();  // empty: the first Locate finds it
}

CyclePoint CycleClock::Relocate(double bodyTime) {
    const Cycles c = cycles();
    const double lastEnd = TotalLength(c) - kTimeEpsilon;
    if (c.length <= 0 || bodyTime >= lastEnd)
        return LocateCycle(c, bodyTime);
    // Find the cycle, correcting the product's rounding at the boundaries so the answer
    // matches LocateCycle's.
    const double t = std::max(0.0, bodyTime + kTimeEpsilon);
    double k = std::floor(t * inverse_);
    if ((k + 1) * c.length <= t) {
        k += 1;
    } else if (k > 0 && k * c.length > t) {
        k -= 1;
    }
    cycleStart_ = k * c.length;
    back_ = IsWayBack(c, k) ? 1.0f : 0.0f;
    windowEnd_ = std::min(cycleStart_ + c.length - kTimeEpsilon, lastEnd);
    const double local = bodyTime - cycleStart_;
    CyclePoint p;
    p.fraction = Flip(static_cast<float>(std::clamp(local * inverse_, 0.0, 1.0)));
    return p;
}

}  // namespace platform::detail
