// A path for path tweens: waypoints joined by straight segments or by a Catmull-Rom spline,
// walked at constant speed through an arc-length table (the spline is sampled `resolution`
// times per segment). Built when a path tween starts; evaluated in the tween phase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    // Room for `points` waypoints (plus one that may be put in front) at this resolution, so
    // that building the path later allocates nothing.
    void Reserve(std::size_t points, int resolution);
    void Assign(std::span<const Vec3> points);
    // Puts `p` in front of the waypoints unless it already is the first one.
    void StartFrom(const Vec3& p);
    // Computes the segments and the arc-length table; call after the waypoints are final.
    void Build(PathType type, int resolution);

    // The point at `percent` of the path's length; 0 is the first waypoint and 1 exactly the
    // last. Values outside [0, 1] are clamped. `hint` (optional) remembers where the last
    // lookup landed, which makes walking along the path a constant-time step.
    Vec3 PointAt(float percent, std::uint32_t* hint = nullptr) const {
        if (points_.empty())
            return Vec3(0);
        const float total = Length();
        if (percent <= 0 || total <= 0)
            return points_.front();
        if (percent >= 1)
            return points_.back();
        const float d = percent * total;
        // The point lies between the first sample at or beyond d and the one before.
        const std::size_t k = SampleAtOrBeyond(d, hint);
        const Sample& s = samples_[k];
        const float f = (d - samples_[k - 1].length) * s.inverseSpan;
        return segments_[s.segment].At(s.uStart + f * uStep_);
    }
    // The direction of travel at the end of the path (unit length, or zero for a point path).
    Vec3 EndDirection() const;
    float Length() const { return samples_.empty() ? 0.0f : samples_.back().length; }
    const std::vector<Vec3>& points() const { return points_; }
    void Clear();

private:
    // A segment as the cubic a + b u + c u^2 + d u^3 in its parameter u in [0, 1] (a straight
    // one has c = d = 0), so that a point costs three multiply-adds per axis.
    struct Segment {
        Vec3 a, b, c, d;
        Vec3 At(float u) const { return a + u * (b + u * (c + u * d)); }
    };
    // Sample k ends the stretch of the path from sample k - 1: its cumulative length, and
    // where on which segment the stretch starts, so a lookup divides nothing.
    struct Sample {
        float length = 0;
        float inverseSpan = 0;  // 1 / (length - previous length), 0 for an empty stretch
        float uStart = 0;
        std::uint32_t segment = 0;
    };

    // Index k of the first sample with samples_[k].length >= d (k >= 1).
    std::size_t SampleAtOrBeyond(float d, std::uint32_t* hint) const;
    // The same by binary search, for a lookup far from the hint.
    std::size_t SearchSample(float d, std::uint32_t* hint) const;

    std::vector<Vec3> points_;
    std::vector<Segment> segments_;
    std::vector<Sample> samples_;  // samples_[0] is the path's start, at length 0
    float uStep_ = 1;              // the parameter step between two samples of a segment
};

inline std::size_t TweenPath::SampleAtOrBeyond(float d, std::uint32_t* hint) const {
    const std::size_t n = samples_.size();
    if (hint != nullptr && *hint >= 1 && *hint < n) {
        // Walking along: the answer is the hint or a few samples either way (eases that
        // overshoot walk back).
        constexpr int kSteps = 8;
        std::size_t k = *hint;
        for (int step = 0; step < kSteps; ++step) {
            if (samples_[k].length < d) {
                if (k + 1 == n)
                    break;
                ++k;
            } else if (k > 1 && samples_[k - 1].length >= d) {
                --k;
            } else {
                *hint = static_cast<std::uint32_t>(k);
                return k;
            }
        }
    }
    return SearchSample(d, hint);
}

}  // namespace platform
