// Engine math conventions: Euler order z-x-y, degrees, left-handed world.
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

namespace {
// A turn about one principal axis (0 x, 1 y, 2 z); none at all for a zero angle, which most
// Euler triples (a spin about one axis) have two of.
Quat AxisTurn(float degrees, int axis) {
    Quat q = glm::identity<Quat>();
    if (degrees == 0)
        return q;
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    q.w = std::cos(half);
    if (axis == 0)
        q.x = s;
    else if (axis == 1)
        q.y = s;
    else
        q.z = s;
    return q;
}
}  // namespace

Quat Euler(const Vec3& d) {
    // Applied z, then x, then y: the rightmost factor acts first.
    return AxisTurn(d.y, 1) * AxisTurn(d.x, 0) * AxisTurn(d.z, 2);
}

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0)
        w += 360.0f;
    if (w >= 360.0f - 1e-4f)
        w = 0.0f;
    return w;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of R = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinX = -m[2][1];  // row 1, column 2
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sinX > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kUp, f) * -1.0f;
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

bool Approximately(float a, float b) {
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace math
}  // namespace platform
