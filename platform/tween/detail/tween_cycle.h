// Time arithmetic shared by both tween systems: seconds from float inputs, and where a tween
// of repeated cycles (restart or there-and-back) stands after some time. Pure functions,
// called from the tween phase and from completing kills.
#pragma once

#include <cmath>

namespace platform::detail {

// Absorbs the rounding of summed frame times, so a tween ends on the frame its time is due.
inline constexpr double kTimeEpsilon = 1e-9;

// Seconds given as a float, rounded to the microsecond: 0.1f becomes 0.1, so a tween of 0.1 s
// ends on the sixth frame of 1/60 s and not one frame late.
double ToSeconds(float seconds);

struct Cycles {
    double length = 0;          // seconds of one cycle
    int count = 1;              // cycles in all; negative: endless
    bool backAndForth = false;  // odd cycles run from the end back to the start
};

// The seconds all cycles take (infinity when endless).
double TotalLength(const Cycles& c);

struct CyclePoint {
    float fraction = 0;  // time fraction within the cycle, already reversed on a way back
    bool finished = false;
};
// Where the tween stands after `bodyTime` seconds of cycles.
CyclePoint LocateCycle(const Cycles& c, double bodyTime);
// The time fraction a completed tween ends at: its last cycle's end, or for an endless tween
// the end of the cycle it is in after `bodyTime` (a way back ends at the start).
float EndFraction(const Cycles& c, double bodyTime);

// LocateCycle for a tween that is stepped frame after frame: it remembers the cycle it is in,
// so a step within it costs two comparisons, a subtraction and a multiplication instead of a
// division and a floor. Any time may be asked (a jump back or ahead finds its cycle again).
class CycleClock {
public:
    void Start(const Cycles& c);
    CyclePoint Locate(double bodyTime) {
        if (bodyTime >= cycleStart_ - kTimeEpsilon && bodyTime < windowEnd_) {
            const double local = bodyTime - cycleStart_;
            const float forward = static_cast<float>(local > 0 ? local * inverse_ : 0.0);
            // Without a branch: which way each of many tweens runs is as good as random, so a
            // branch on it would be mispredicted half the time.
            CyclePoint p;
            p.fraction = Flip(forward);
            return p;
        }
        return Relocate(bodyTime);
    }

private:
    CyclePoint Relocate(double bodyTime);
    Cycles cycles() const { return {length_, count_, backAndForth_}; }
    // The time fraction as run: |0 - f| is f and |1 - f| is 1 - f exactly for f in [0, 1].
    float Flip(float forward) const { return std::fabs(back_ - forward); }

    // Body times in [cycleStart_ - kTimeEpsilon, windowEnd_) lie in the current cycle, short of
    // the end of the last one; the window is empty until the clock has found its first cycle.
    // The cycles are kept as loose fields so that the whole clock packs into 48 bytes: a tween
    // record keeps it, its time and its flags in the one cache line a step reads first.
    double windowEnd_ = 0;
    double cycleStart_ = 0;  // body time at which the current cycle began
    double inverse_ = 0;     // 1 / cycle length
    double length_ = 0;      // the cycles, read only when the window is left
    int count_ = 1;
    float back_ = 0;  // 1 when the current cycle runs from the end back to the start, else 0
    bool backAndForth_ = false;
};

static_assert(sizeof(CycleClock) <= 48, "the clock shares a cache line with a record's time");

}  // namespace platform::detail
