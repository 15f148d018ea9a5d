// Path geometry for path tweens: segment evaluation and the constant-speed arc-length lookup.
// Built once when a path tween starts (no allocation then: the tween reserved its room);
// PointAt runs every frame of the tween from the tween phase.
#include "platform/tween_path.h"

#include <algorithm>

namespace platform {

void TweenPath::Reserve(std::size_t points, int resolution) {
    points_.reserve(points + 1);
    lengths_.reserve(points * static_cast<std::size_t>(std::max(resolution, 1)) + 2);
}

void TweenPath::Assign(std::span<const Vec3> points) {
    points_.assign(points.begin(), points.end());
}

void TweenPath::StartFrom(const Vec3& p) {
    constexpr float kSamePoint = 1e-4f;
    if (points_.empty() || glm::length(points_.front() - p) > kSamePoint) {
        points_.insert(points_.begin(), p);
    }
}

void TweenPath::Clear() {
    points_.clear();
    lengths_.clear();
}

void TweenPath::Build(PathType type, int resolution) {
    type_ = type;
    // A straight segment is exact with one sample; a spline needs the requested resolution.
    samplesPerSegment_ = type == PathType::Linear ? 1 : std::max(resolution, 1);
    lengths_.clear();
    lengths_.push_back(0);
    if (points_.size() < 2)
        return;
    Vec3 previous = points_.front();
    float total = 0;
    for (std::size_t seg = 0; seg + 1 < points_.size(); ++seg) {
        for (int k = 1; k <= samplesPerSegment_; ++k) {
            const Vec3 p = SegmentPoint(seg, static_cast<float>(k) / samplesPerSegment_);
            total += glm::length(p - previous);
            lengths_.push_back(total);
            previous = p;
        }
    }
}

Vec3 TweenPath::SegmentPoint(std::size_t segment, float u) const {
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear)
        return p1 + (p2 - p1) * u;
    // The open ends are continued by reflection, so the path leaves its first point heading
    // for the second and arrives at the last along the last segment's direction.
    const Vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.0f * p2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

std::size_t TweenPath::SampleAtOrBeyond(float d, std::uint32_t* hint) const {
    const std::size_t n = lengths_.size();
    if (hint != nullptr && *hint >= 1 && *hint < n) {
        // Walking along: the answer is the hint or a few samples further on.
        std::size_t k = *hint;
        if (lengths_[k - 1] < d || k == 1) {
            for (int step = 0; step < 4 && k < n; ++step, ++k) {
                if (lengths_[k] >= d) {
                    *hint = static_cast<std::uint32_t>(k);
                    return k;
                }
            }
        }
    }
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), d);
    const std::size_t k = std::min(static_cast<std::size_t>(it - lengths_.begin()), n - 1);
    if (hint != nullptr)
        *hint = static_cast<std::uint32_t>(k);
    return k;
}

Vec3 TweenPath::PointAt(float percent, std::uint32_t* hint) const {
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
    const float a = lengths_[k - 1], b = lengths_[k];
    const float f = b > a ? (d - a) / (b - a) : 0.0f;
    const std::size_t seg = (k - 1) / static_cast<std::size_t>(samplesPerSegment_);
    const float u0 = static_cast<float>((k - 1) % static_cast<std::size_t>(samplesPerSegment_)) /
                     samplesPerSegment_;
    return SegmentPoint(seg, u0 + f / samplesPerSegment_);
}

Vec3 TweenPath::EndDirection() const {
    // Both path types arrive along the last segment's direction (the spline's end is continued
    // by reflection), so the last non-empty segment gives the tangent exactly.
    for (std::size_t i = points_.size(); i-- > 1;) {
        const Vec3 d = points_[i] - points_[i - 1];
        const float len = glm::length(d);
        if (len > 1e-7f)
            return d / len;
    }
    return Vec3(0);
}

}  // namespace platform
