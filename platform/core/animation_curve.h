// AnimationCurve: an authored curve of keyframes (time, value, in and out tangents) evaluated
// with cubic Hermite segments. Filled by the content loader; evaluated by game code in any
// frame phase (pure, no allocation). Leans on nothing but the standard library.
#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per second)
    float outTangent = 0;  // slope leaving this key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; keys sharing a time keep their given order (a step).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Smooth start and stop from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The curve's value at time t: 0 with no keys, the key's value with one key, clamped to
    // the first and last key's values outside their times, Hermite in between.
    float Evaluate(float t) const;

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
