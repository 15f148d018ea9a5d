// Cameras and the camera noise stage: choosing the active and main camera, view and projection
// matrices and the world / viewport / screen conversions (any phase), and the noise clock
// (LateUpdate). Leans on the engine's virtual screen size and stb_perlin.
#include "platform/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

// The one translation unit that compiles stb_perlin.
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// Highest priority wins; a tie goes to the camera switched on last.
bool Outranks(const Camera* a, const Camera* b) {
    if (b == nullptr)
        return true;
    if (a->priority != b->priority)
        return a->priority > b->priority;
    return a->enableSequence() > b->enableSequence();
}

}  // namespace

// ---------------------------------------------------------------- choosing

Camera* Camera::active() {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::Current().cameras()) {
        if (Outranks(c, best))
            best = c;
    }
    return best;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::Current().cameras()) {
        if (c->gameObject()->CompareTag(kMainCameraTag) && Outranks(c, best))
            best = c;
    }
    return best ? best : active();
}

void Camera::OnEnable() {
    auto& registry = RenderRegistry::Current();
    enableSequence_ = registry.NextEnableSequence();
    registry.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Current().Remove(this);
}
void Camera::OnDestroy() {
    RenderRegistry::Current().Remove(this);
}

// ---------------------------------------------------------------- matrices

Vec2 Camera::pixelSize() const {
    return Engine::Current().screenSize();
}

Color Camera::zenithColor() const {
    const Color& h = backgroundColor;
    return {h.r * zenithTint.r, h.g * zenithTint.g, h.b * zenithTint.b, h.a};
}

float Camera::aspect() const {
    const Vec2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

namespace {
// How much taller than authored the view is on a screen of `screenAspect`: the authored width
// is kept on screens narrower than `keepWidthBelow`.
float HeightGrowth(float keepWidthBelow, float screenAspect) {
    if (keepWidthBelow <= 0 || screenAspect <= 0 || screenAspect >= keepWidthBelow)
        return 1.0f;
    return keepWidthBelow / screenAspect;
}
}  // namespace

float Camera::VerticalFieldOfView(float screenAspect) const {
    const float growth = HeightGrowth(keepWidthBelowAspect, screenAspect);
    if (growth == 1.0f)
        return fieldOfView;
    const float halfTan = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * growth;
    return 2.0f * std::atan(halfTan) * math::kRad2Deg;
}

float Camera::OrthographicHalfHeight(float screenAspect) const {
    return orthographicSize * HeightGrowth(keepWidthBelowAspect, screenAspect);
}

CameraNoise* Camera::noise() const {
    return GetComponent<CameraNoise>();
}

Vec3 Camera::viewPosition() const {
    const Vec3 base = transform()->position();
    const CameraNoise* n = noise();
    if (n == nullptr || !n->enabled())
        return base;
    return base + transform()->rotation() * n->PositionOffset();
}

Quat Camera::viewRotation() const {
    const Quat base = transform()->rotation();
    const CameraNoise* n = noise();
    if (n == nullptr || !n->enabled())
        return base;
    return base * math::Euler(n->RotationOffset());
}

Mat4 Camera::cameraToWorldMatrix() const {
    return glm::translate(Mat4(1.0f), viewPosition()) * glm::mat4_cast(viewRotation());
}

Mat4 Camera::worldToCameraMatrix() const {
    const Quat inv = glm::conjugate(viewRotation());
    return glm::mat4_cast(inv) * glm::translate(Mat4(1.0f), -viewPosition());
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = OrthographicHalfHeight(a), w = h * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(VerticalFieldOfView(a) * math::kDeg2Rad, a, nearClipPlane,
                                 farClipPlane);
}

// ---------------------------------------------------------------- conversions
// Done in camera space rather than through the projection matrix, so the depth comes back as
// the exact distance along the view axis and points behind the camera keep their sign.

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 p = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    const float a = aspect();
    float halfH = OrthographicHalfHeight(a);
    if (!orthographic) {
        halfH = std::tan(VerticalFieldOfView(a) * 0.5f * math::kDeg2Rad) * p.z;
    }
    const float halfW = halfH * a;
    if (halfH == 0)
        return {0.5f, 0.5f, p.z};
    return {0.5f + 0.5f * p.x / halfW, 0.5f + 0.5f * p.y / halfH, p.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    const float a = aspect();
    float halfH = OrthographicHalfHeight(a);
    if (!orthographic)
        halfH = std::tan(VerticalFieldOfView(a) * 0.5f * math::kDeg2Rad) * v.z;
    const float halfW = halfH * a;
    const Vec3 local{(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
    return Vec3(cameraToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    const Vec2 s = pixelSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& p) const {
    const Vec2 s = pixelSize();
    return {s.x > 0 ? p.x / s.x : 0, s.y > 0 ? p.y / s.y : 0, p.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vec3 far = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    direction = glm::normalize(far - origin);
}

// ---------------------------------------------------------------- noise

namespace {
// One smooth curve per channel in about -1..1: 3D Perlin noise along time, each channel on its
// own row of the noise field so that the six channels move independently.
float Channel(double time, int channel, int seed) {
    const float t = static_cast<float>(std::fmod(time, 256.0));
    const float row = static_cast<float>(channel) * 7.31f + 0.5f;
    return stb_perlin_noise3_seed(t, row, static_cast<float>(seed % 97) * 3.17f + 0.25f, 256, 0, 0,
                                  seed) *
           1.4f;
}
}  // namespace

Vec3 CameraNoise::PositionOffset() const {
    if (amplitudeGain == 0)
        return {0, 0, 0};
    const Vec3 n{Channel(time_, 0, seed), Channel(time_, 1, seed), Channel(time_, 2, seed)};
    return n * positionAmplitude * amplitudeGain;
}

Vec3 CameraNoise::RotationOffset() const {
    if (amplitudeGain == 0)
        return {0, 0, 0};
    const Vec3 n{Channel(time_, 3, seed), Channel(time_, 4, seed), Channel(time_, 5, seed)};
    return n * rotationAmplitude * amplitudeGain;
}

void CameraNoise::LateUpdate() {
    time_ += static_cast<double>(Time::deltaTime()) * frequency * frequencyGain;
}

}  // namespace platform
