// The view frustum of a camera as six planes, for culling in the render phase: boxes and
// spheres wholly outside it are left out of the frame's draw list. Built once per frame from
// the camera's projection times view (OpenGL clip space, depth -w to w).
#pragma once

#include <array>

#include "platform/core/math.h"

namespace platform {

struct Bounds;

class Frustum {
public:
    // Sees everything (no camera to cull for).
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one of the planes.
    bool MaySee(const Bounds& box) const;
    bool MaySee(const Vec3& center, float radius) const;
    bool culls() const { return culls_; }

private:
    // Each plane's normal in xyz and offset in w, normalised; inside where dot + w >= 0.
    std::array<Vec4, 6> planes_{};
    bool culls_ = false;
};

}  // namespace platform
