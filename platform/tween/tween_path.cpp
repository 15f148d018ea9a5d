// Path geometry for path tweens: the segments' cubics and the constant-speed arc-length lookup.
// Built once when a path tween starts (no allocation then: the tween reserved its room);
// the lookup of a point (inline in the header) runs every frame of the tween.
#include "platform/tween/tween_path.h"

#include <algorithm>

namespace platform {

void TweenPath::Reserve(std::size_t points, int resolution) {
    points_.reserve(points + 1);
    segments_.reserve(points);
    samples_.reserve(points * static_cast<std::size_t>(std::max(resolution, 1)) + 2);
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
    segments_.clear();
    samples_.clear();
}

void TweenPath::Build(PathType type, int resolution) {
    segments_.clear();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3& p1 = points_[i];
        const Vec3& p2 = points_[i + 1];
        if (type == PathType::Linear) {
            segments_.push_back({p1, p2 - p1, Vec3(0), Vec3(0)});
            continue;
        }
        // The open ends are continued by reflection, so the path leaves its first point
        // heading for the second and arrives at the last along the last segment's direction.
        const Vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
        const Vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : 2.0f * p2 - p1;
        segments_.push_back({p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
                             0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3)});
    }
    // A straight segment is exact with one sample; a spline needs the requested resolution.
    const int perSegment = type == PathType::Linear ? 1 : std::max(resolution, 1);
    uStep_ = 1.0f / static_cast<float>(perSegment);
    samples_.clear();
    samples_.push_back({});
    if (points_.size() < 2)
        return;
    Vec3 previous = points_.front();
    float total = 0;
    for (std::size_t seg = 0; seg < segments_.size(); ++seg) {
        for (int k = 1; k <= perSegment; ++k) {
            const Vec3 p = k == perSegment ? points_[seg + 1]
                                           : segments_[seg].At(static_cast<float>(k) * uStep_);
            const float span = glm::length(p - previous);
            total += span;
            samples_.push_back({total, span > 0 ? 1.0f / span : 0.0f,
                                static_cast<float>(k - 1) * uStep_,
                                static_cast<std::uint32_t>(seg)});
            previous = p;
        }
    }
}

std::size_t TweenPath::SearchSample(float d, std::uint32_t* hint) const {
    const auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), d,
                                     [](const Sample& s, float x) { return s.length < x; });
    const std::size_t k =
        std::min(static_cast<std::size_t>(it - samples_.begin()), samples_.size() - 1);
    if (hint != nullptr)
        *hint = static_cast<std::uint32_t>(k);
    return k;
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
