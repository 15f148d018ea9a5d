// The 99th percentile of a run's frame times in memory that does not grow with the run: frame
// times go into buckets 0.05 % wide (from 1 µs to 100 s), each keeping its count and its slowest
// frame. Fed once per frame by the run report, asked once when the report is written.
#pragma once

#include <cstdint>
#include <vector>

namespace wingrun {

class FrameTimePercentile {
public:
    void Add(double ms);
    // The nearest-rank 99th percentile: the slowest frame of the bucket that holds rank
    // ceil(0.99 n), so exact when that bucket's frames are equal and within 0.05 % otherwise;
    // 0 without frames.
    double P99() const;

private:
    struct Bucket {
        std::uint32_t frames = 0;
        float slowestMs = 0;
    };
    static std::size_t BucketOf(double ms);

    std::vector<Bucket> buckets_;  // made at the first frame
    std::uint64_t frames_ = 0;
};

}  // namespace wingrun
