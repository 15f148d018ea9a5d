// A path for path tweens: waypoints joined by straight segments or by a Catmull-Rom spline,
// walked at constant speed through an arc-length table (the spline is sampled `resolution`
// times per segment). Built when a path tween starts; evaluated in the tween phase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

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
    // Computes the arc-length table; call after the waypoints are final.
    void Build(PathType type, int resolution);

    // The point at `percent` of the path's length; 0 is the first waypoint and 1 exactly the
    // last. Values outside [0, 1] are clamped. `hint` (optional) remembers where the last
    // lookup landed, which makes walking along the path a constant-time step.
    Vec3 PointAt(float percent, std::uint32_t* hint = nullptr) const;
    // The direction of travel at the end of the path (unit length, or zero for a point path).
    Vec3 EndDirection() const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vec3>& points() const { return points_; }
    void Clear();

private:
    // Position on segment `segment` at local parameter u in [0, 1].
    Vec3 SegmentPoint(std::size_t segment, float u) const;
    // Index k of the first sample with lengths_[k] >= d (k >= 1).
    std::size_t SampleAtOrBeyond(float d, std::uint32_t* hint) const;

    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // cumulative length at each sample; lengths_[0] = 0
    PathType type_ = PathType::Linear;
    int samplesPerSegment_ = 1;
};

}  // namespace platform
