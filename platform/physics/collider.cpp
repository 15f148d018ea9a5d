// Colliders: world shapes from the transform, the exact overlap tests of the contact pass, and
// registration with the physics world on enable and disable.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {
// Serves as a tolerance on unit-length components, and as the length below which a matrix column
// or a cross product counts as zero.
constexpr float kAxisEpsilon = 1e-6f;
constexpr float kParallelEpsilon = 1e-6f;

// Testing one component is enough because the axis has unit length: a component within 1e-6 of 1
// leaves at most about 0.0014 for the others. The sign is ignored, as a box is symmetric about its
// centre.
bool IsWorldAxis(const Vec3& axis, int i) {
    return std::abs(std::abs(axis[i]) - 1.0f) < kAxisEpsilon;
}

// Separating-axis test of two oriented boxes (15 axes: 3 + 3 face normals, 9 edge crosses).
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Component of b's axis j along a's axis i, so everything below can work in a's frame.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The epsilon keeps the cross of two parallel edges from separating anything.
            absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        // Projects the centre offset onto b's axis from its components in a's frame, which relies
        // on a's three axes being perpendicular unit vectors, even for a flattened box.
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + b.half[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The candidate axis is a.axes[i] x b.axes[j]. It is perpendicular to both edges, so
        // half[i] of a and half[j] of b add nothing and only the other two indices appear. For i =
        // j = 0 the offset along it is t[2] * r[1][0] - t[1] * r[2][0].
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    // No axis separates the boxes. The comparisons above are strict, so touching boxes end up here
    // too.
    return true;
}

bool SphereBoxOverlap(const WorldShape& sphere, const WorldShape& box) {
    const Vec3 d = sphere.center - box.center;
    float dist2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = glm::dot(d, box.axes[i]);
        const float outside = std::abs(along) - box.half[i];
        if (outside > 0) {
            dist2 += outside * outside;
        }
    }
    return dist2 <= sphere.radius * sphere.radius;
}

float ColumnLength(const Mat4& m, int i) {
    return glm::length(Vec3(m[i]));
}

// A box scaled to nothing along an axis (a tween to scale 0) still needs three unit axes for
// the overlap test; any that complete the others to a frame will do, as its extent there is 0.
void CompleteFlatAxes(Vec3 (&axes)[3], const bool (&flat)[3]) {
    const int flatCount = int(flat[0]) + int(flat[1]) + int(flat[2]);
    if (flatCount == 0) {
        return;
    }
    if (flatCount == 3) {
        axes[0] = {1, 0, 0};
        axes[1] = {0, 1, 0};
        axes[2] = {0, 0, 1};
        return;
    }
    if (flatCount == 2) {
        const int kept = !flat[0] ? 0 : !flat[1] ? 1 : 2;
        const Vec3 a = axes[kept];
        // Crosses with X unless the kept axis leans close to X, where the product would shrink
        // towards zero and could not be normalized reliably.
        const Vec3 b =
            glm::normalize(glm::cross(a, std::abs(a.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)));
        axes[(kept + 1) % 3] = b;
        axes[(kept + 2) % 3] = glm::cross(a, b);
        return;
    }
    const int gone = flat[0] ? 0 : flat[1] ? 1 : 2;
    const Vec3 c = glm::cross(axes[(gone + 1) % 3], axes[(gone + 2) % 3]);
    // The two remaining axes can be parallel under a sheared matrix; their cross then gives no
    // direction, so the world axis stands in.
    axes[gone] =
        glm::length(c) > kAxisEpsilon ? glm::normalize(c) : Vec3(gone == 0, gone == 1, gone == 2);
}
}  // namespace

// ---------------------------------------------------------------- shapes

WorldShape WorldShape::Box(const Mat4& m, const Vec3& center, const Vec3& size) {
    WorldShape s;
    s.SetBox(m, center, size);
    return s;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    WorldShape s;
    s.SetSphere(center, radius);
    return s;
}

// Rewrites the box fields in place and leaves radius as it was, so readers must go by kind.
void WorldShape::SetBox(const Mat4& m, const Vec3& localCenter, const Vec3& size) {
    kind = Kind::Box;
    center = Vec3(m * Vec4(localCenter, 1.0f));
    axisAligned = true;
    // Exact zeros in all off-diagonal terms mean no rotation or shear. Mirrored and zero scales
    // are fine here, since the axes are set directly: a diagonal of (-2, 1, 0) with size 1 gives
    // half extents (1, 0.5, 0).
    if (m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 &&
        m[2][1] == 0) {
        // Unturned (the common case on a track): the bounds are the box.
        axes[0] = {1, 0, 0};
        axes[1] = {0, 1, 0};
        axes[2] = {0, 0, 1};
        half = glm::abs(Vec3(m[0][0], m[1][1], m[2][2]) * size) * 0.5f;
        bounds = {center - half, center + half};
        return;
    }
    bool flat[3];
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        // Written as a negated comparison so that a NaN length also counts as flat and is never
        // divided by.
        flat[i] = !(length > kAxisEpsilon);
        axes[i] = flat[i] ? Vec3(0.0f) : column / length;
        half[i] = length * std::abs(size[i]) * 0.5f;
    }
    CompleteFlatAxes(axes, flat);
    Vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Each turned axis adds its share to the world extent. A unit cube turned 45 degrees about
        // Y reaches 0.5 * 0.707 + 0.5 * 0.707 = 0.707 along X.
        extent += glm::abs(axes[i]) * half[i];
        // Axis i must lie along world axis i. A quarter turn swaps axes, so it stays unflagged and
        // takes the full test.
        axisAligned = axisAligned && IsWorldAxis(axes[i], i);
    }
    bounds = {center - extent, center + extent};
}

void WorldShape::SetSphere(const Vec3& c, float r) {
    kind = Kind::Sphere;
    axisAligned = true;
    center = c;
    radius = std::abs(r);
    bounds = {c - Vec3(radius), c + Vec3(radius)};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Rejects distant pairs cheaply, and is already the whole answer for two axis-aligned boxes.
    if (!a.bounds.Overlaps(b.bounds)) {
        return false;
    }
    using Kind = WorldShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return (a.axisAligned && b.axisAligned) || BoxesOverlap(a, b);
    }
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const float r = a.radius + b.radius;
        const Vec3 d = a.center - b.center;
        return glm::dot(d, d) <= r * r;
    }
    return a.kind == Kind::Sphere ? SphereBoxOverlap(a, b) : SphereBoxOverlap(b, a);
}

// ---------------------------------------------------------------- Collider

void Collider::SetCenter(const Vec3& value) {
    center_ = value;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

// Does nothing while the collider is unregistered, so setters can be used before enabling.
void Collider::ShapeChanged() {
    if (proxy_ != kNoProxy) {
        Engine::Current().physics().ColliderChanged(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (gameObject() == nullptr) {
        return nullptr;
    }
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            // A body outside the world is passed over and the search continues through the
            // parents.
            if (body != nullptr && body->motion_->inWorld) {
                return body;
            }
        }
    }
    return nullptr;
}

WorldShape Collider::worldShape() const {
    WorldShape shape;
    ShapeIn(transform()->localToWorldMatrix(), shape);
    return shape;
}

Bounds Collider::bounds() const {
    const Aabb box = worldShape().bounds;
    return Bounds::FromMinMax(box.min, box.max);
}

void Collider::OnEnable() {
    Engine::Current().physics().Register(*this);
}

void Collider::OnDisable() {
    if (proxy_ != kNoProxy) {
        Engine::Current().physics().Unregister(*this);
    }
}

// ---------------------------------------------------------------- the shapes

void BoxCollider::SetSize(const Vec3& value) {
    size_ = value;
    ShapeChanged();
}

void BoxCollider::ShapeIn(const Mat4& m, WorldShape& out) const {
    out.SetBox(m, center(), size_);
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void SphereCollider::ShapeIn(const Mat4& m, WorldShape& out) const {
    // The largest column length keeps the volume a sphere under uneven scale: radius 0.5 at scale
    // (1, 3, 2) becomes 1.5.
    const float scale = std::max({ColumnLength(m, 0), ColumnLength(m, 1), ColumnLength(m, 2)});
    out.SetSphere(Vec3(m * Vec4(center(), 1.0f)), radius_ * scale);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // A null mesh leaves the previous centre and size in force.
    if (sharedMesh_ != nullptr) {
        SetLocalBounds(sharedMesh_->bounds().center, sharedMesh_->bounds().size());
    }
}

void MeshCollider::SetLocalBounds(const Vec3& center, const Vec3& size) {
    size_ = size;
    boundsSet_ = true;
    // Comes last because it sends the change notice, by which time the new size must be stored.
    SetCenter(center);
}

void MeshCollider::OnEnable() {
    // Bounds set earlier win over the filter's mesh. They are settled before the base call so that
    // registration sees the final box, and later enables keep them.
    if (!boundsSet_) {
        const MeshFilter* filter = GetComponent<MeshFilter>();
        if (filter != nullptr && filter->sharedMesh != nullptr) {
            SetSharedMesh(filter->sharedMesh);
        }
    }
    Collider::OnEnable();
}

void MeshCollider::ShapeIn(const Mat4& m, WorldShape& out) const {
    out.SetBox(m, center(), size_);
}

}  // namespace platform
