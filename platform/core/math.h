// Vector, quaternion and colour types of the engine, plus the conventions every system shares:
// left-handed world (+x right, +y up, +z forward), degrees, Euler angles applied z, then x, then y.
// Pure functions; used from every frame phase.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color Lerp(const Color& a, const Color& b, float t);
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation of `degrees` about `axis`; a positive angle about +y turns +z towards +x.
Quat AngleAxis(float degrees, const Vec3& axis);
// Euler angles in degrees, applied z first, then x, then y.
Quat Euler(const Vec3& degrees);
// The inverse of Euler, each angle in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation that turns +z to `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat Slerp(const Quat& a, const Quat& b, float t);
float Angle(const Quat& a, const Quat& b);

// The small scalar helpers are inline: particles, movers and tweens call them per item per
// frame.
inline float Clamp(float v, float lo, float hi) {
    const float below = v < hi ? v : hi;  // std::max(lo, std::min(hi, v)), NaN giving hi
    return lo < below ? below : lo;
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0 ? -d : d) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f)
        return target;
    return current + d / dist * maxDelta;
}
// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

// Sine and cosine of one angle in radians together, within 2e-7 of std::sin and std::cos for
// |radians| up to 1e4: a quarter-turn reduction and two short polynomials, no branch on the
// angle. For per-frame interpolation of many rotations.
inline void SinCos(float radians, float& sine, float& cosine) {
    constexpr float kTwoOverPi = 0.636619772367581343f;
    // pi / 2 in three parts, so that subtracting whole quarter turns loses no precision.
    constexpr float kQuarter1 = 1.5703125f, kQuarter2 = 4.837512969970703125e-4f,
                    kQuarter3 = 7.54978995489188216e-8f;
    const float turns = radians * kTwoOverPi;
    const int quarter = static_cast<int>(turns + (turns >= 0 ? 0.5f : -0.5f));
    const float q = static_cast<float>(quarter);
    const float r = ((radians - q * kQuarter1) - q * kQuarter2) - q * kQuarter3;
    const float z = r * r;
    const float s =
        r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
    const float c =
        1.0f - 0.5f * z +
        z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
    // Which quarter turn: (s, c), (c, -s), (-s, -c) or (-c, s).
    const bool odd = (quarter & 1) != 0;
    const float sineSign = (quarter & 2) != 0 ? -1.0f : 1.0f;
    const float cosineSign = ((quarter + 1) & 2) != 0 ? -1.0f : 1.0f;
    sine = sineSign * (odd ? c : s);
    cosine = cosineSign * (odd ? s : c);
}
bool Approximately(float a, float b);

}  // namespace math
}  // namespace platform
