// Cameras: perspective or orthographic views of the world on the virtual screen
// (Engine::screenSize()), with world, viewport and screen conversions, and CameraNoise, the
// Perlin noise stage that shakes a camera by an amplitude and a frequency gain. The active
// camera (highest priority) renders; Camera::main() is what game code means by "main camera".
// Follow scripts move cameras in LateUpdate; the noise advances in LateUpdate too and is
// applied on top of the transform, never written into it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class CameraNoise;

// Conventions, shared by every conversion:
// - screen: pixels of the virtual screen, origin bottom-left, x right, y up;
// - viewport: (0, 0) bottom-left to (1, 1) top-right of the screen;
// - the z of a screen or viewport point is the distance in front of the camera along its
//   forward axis, in world units (a point behind the camera has a negative z);
// - camera space is left-handed like the world: +x right, +y up, +z the view direction.
class Camera final : public Component {
public:
    // --- authored
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view height in world units (orthographic)
    // Above 0: on a screen narrower than this aspect (width / height) the view keeps the width
    // it has at this aspect and grows in height instead, so a tall phone sees more of the world
    // ahead rather than less of it at the sides. At or above it, the height is what is kept.
    float keepWidthBelowAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Among enabled cameras on active objects the highest priority renders; a tie goes to the
    // one switched on last.
    int priority = 10;
    // The sky: backgroundColor at the horizon, turning towards backgroundColor times
    // zenithTint looking straight up (white: one flat colour). The fog fades to the horizon
    // colour, so the far track melts into the sky.
    Color backgroundColor{0.53f, 0.75f, 0.93f, 1};
    Color zenithTint = Color::White();
    bool clearColor = true;  // false: keep the colour below and clear depth only
    // Fog, in world units from the camera: none nearer than fogStart, complete at fogEnd (or
    // at the far plane when that is nearer).
    float fogStart = 35;
    float fogEnd = 140;

    // The sky colour straight up.
    Color zenithColor() const;

    // The camera game code means by "main camera": the highest-priority live camera tagged
    // "MainCamera" when one exists, else the active camera. Null when there is none.
    static Camera* main();
    // The camera that renders: the highest-priority enabled camera on an active object.
    static Camera* active();

    // Width / height of the virtual screen.
    float aspect() const;
    // The vertical field of view (degrees) and orthographic half height in effect on a screen
    // of `screenAspect`, after keepWidthBelowAspect.
    float VerticalFieldOfView(float screenAspect) const;
    float OrthographicHalfHeight(float screenAspect) const;
    Vec2 pixelSize() const;
    int pixelWidth() const { return static_cast<int>(pixelSize().x); }
    int pixelHeight() const { return static_cast<int>(pixelSize().y); }

    // Pose the camera views from: the transform's world pose (scale ignored) plus the noise.
    Vec3 viewPosition() const;
    Quat viewRotation() const;
    Mat4 cameraToWorldMatrix() const;
    Mat4 worldToCameraMatrix() const;
    // OpenGL clip space (depth -1 to 1), left-handed camera space in.
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // The world ray through a screen point: origin on the near plane, unit direction.
    void ScreenPointToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const;

    // The noise stage on the same object, or null.
    CameraNoise* noise() const;

    // Order in which cameras were last switched on (the priority tie-break).
    std::uint64_t enableSequence() const { return enableSequence_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t enableSequence_ = 0;
};

// Multi-channel Perlin noise on a camera: position offsets in the camera's own axes and angle
// offsets, each channel an independent noise curve. The offset is
//   noise(time) * amplitude * amplitudeGain, with time advancing by deltaTime * frequency *
//   frequencyGain every LateUpdate,
// so both gains at 0 leave the camera still, and a frequency gain of 0 freezes the shake.
class CameraNoise final : public Component {
public:
    // --- authored
    float amplitudeGain = 0;
    float frequencyGain = 0;
    Vec3 positionAmplitude{0.25f, 0.25f, 0.0f};  // world units per axis at gain 1
    Vec3 rotationAmplitude{1.0f, 1.0f, 0.5f};    // degrees about x, y, z at gain 1
    float frequency = 8.0f;                      // noise cycles per second at gain 1
    int seed = 0;                                // picks the noise curves

    Vec3 PositionOffset() const;
    Vec3 RotationOffset() const;  // Euler degrees
    double noiseTime() const { return time_; }

    void LateUpdate() override;

private:
    double time_ = 0;
};

}  // namespace platform
