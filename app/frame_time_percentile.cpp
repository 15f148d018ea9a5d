// Frame-time buckets on a logarithmic scale: bucket i holds times from kFloorMs * kStep^i up to
// the next bucket's start, so consecutive whole milliseconds up to 1000 never share one.
#include "app/frame_time_percentile.h"

#include <algorithm>
#include <cmath>

namespace wingrun {
namespace {

constexpr double kFloorMs = 1e-3;
constexpr double kCeilingMs = 1e5;
constexpr double kStep = 1.0005;
const double kLogStep = std::log(kStep);
const std::size_t kBuckets =
    static_cast<std::size_t>(std::ceil(std::log(kCeilingMs / kFloorMs) / kLogStep)) + 1;

}  // namespace

std::size_t FrameTimePercentile::BucketOf(double ms) {
    if (!(ms > kFloorMs))
        return 0;  // also NaN
    const double index = std::floor(std::log(ms / kFloorMs) / kLogStep);
    return std::min(static_cast<std::size_t>(index), kBuckets - 1);
}

void FrameTimePercentile::Add(double ms) {
    if (buckets_.empty())
        buckets_.resize(kBuckets);
    Bucket& bucket = buckets_[BucketOf(ms)];
    ++bucket.frames;
    bucket.slowestMs = std::max(bucket.slowestMs, static_cast<float>(ms));
    ++frames_;
}

double FrameTimePercentile::P99() const {
    if (frames_ == 0)
        return 0;
    const std::uint64_t rank = (frames_ * 99 + 99) / 100;  // ceil(0.99 n), at least 1
    std::uint64_t seen = 0;
    for (const Bucket& bucket : buckets_) {
        seen += bucket.frames;
        if (seen >= rank)
            return bucket.slowestMs;
    }
    return buckets_.back().slowestMs;
}

}  // namespace wingrun
