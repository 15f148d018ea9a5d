// Frustum planes taken from the rows of the clip matrix (left, right, bottom, top, near, far),
// and the box test that compares each plane with the box corner farthest along its normal.
#include "platform/frame/frustum.h"

#include <cmath>

#include "platform/render/mesh.h"

namespace platform {

Frustum::Frustum(const Mat4& m) : culls_(true) {
    // glm is column-major: row i of the matrix is (m[0][i], m[1][i], m[2][i], m[3][i]).
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vec4& p : planes_) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0)
            p /= length;
    }
}

bool Frustum::MaySee(const Bounds& box) const {
    if (!culls_)
        return true;
    for (const Vec4& p : planes_) {
        const float reach = std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y +
                            std::abs(p.z) * box.extents.z;
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        if (distance + reach < 0)
            return false;
    }
    return true;
}

bool Frustum::MaySee(const Vec3& center, float radius) const {
    if (!culls_)
        return true;
    for (const Vec4& p : planes_) {
        if (p.x * center.x + p.y * center.y + p.z * center.z + p.w + radius < 0)
            return false;
    }
    return true;
}

}  // namespace platform
