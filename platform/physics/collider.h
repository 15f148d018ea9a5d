// Colliders: box, sphere and mesh volumes on scene objects, solid or triggers. Each registers
// with the physics world while it is enabled on an active object (OnEnable/OnDisable), and the
// fixed step reads its world shape from the transform. Leans on broadphase.h and mesh.h.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"
#include "platform/physics/broadphase.h"
#include "platform/render/mesh.h"

namespace platform {

class Rigidbody;

// A collider placed in the world: a box (unit axes and half extents, rotation and scale of the
// transform applied) or a sphere; its world bounds enclose it.
struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere };
    Kind kind = Kind::Box;
    bool axisAligned = true;  // a box whose axes are the world axes: its bounds are exact
    Vec3 center{0, 0, 0};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 half{0, 0, 0};
    float radius = 0;
    Aabb bounds;

    static WorldShape Box(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
    static WorldShape Sphere(const Vec3& center, float radius);
    void SetBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
    void SetSphere(const Vec3& center, float radius);
};

// Exact overlap of two shapes; touching counts.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

class Collider : public Component {
public:
    // Centre of the volume in the object's local space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& value);
    // A trigger reports contacts and is passed through; a solid collider rests on the ground.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The rigid body this collider moves with: on its own object or the nearest parent that has
    // one in the world. Null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the volume, from the transform as it is now.
    Bounds bounds() const;
    // The volume in world space, from the transform as it is now.
    WorldShape worldShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A copy (Instantiate) keeps the settings and starts outside the world.
    Collider(const Collider& other) = default;
    // Subclasses call this from their setters so the next step re-reads the shape.
    void ShapeChanged();
    // Writes the volume placed by `localToWorld` into `out` (in place: the step calls it for
    // every moved collider).
    virtual void ShapeIn(const Mat4& localToWorld, WorldShape& out) const = 0;

private:
    friend class PhysicsWorld;

    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    NotCopied<ProxyId, kNoProxy> proxy_;  // set while registered with the physics world
};

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    // Edge lengths in the object's local space (scaled by the transform).
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& value);

protected:
    void ShapeIn(const Mat4& localToWorld, WorldShape& out) const override;

private:
    Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    // Radius in local units, scaled by the largest axis of the transform's scale.
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void ShapeIn(const Mat4& localToWorld, WorldShape& out) const override;

private:
    float radius_ = 0.5f;
};

// Collides as the box of its mesh's local bounds (rotated and scaled with the object). Without
// a mesh or bounds of its own it takes the mesh of the MeshFilter on its object when enabled.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return sharedMesh_; }
    // Takes the mesh's bounds as they are now as the collider's centre and size.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // Sets the local box directly (a collider without a mesh).
    void SetLocalBounds(const Vec3& center, const Vec3& size);
    const Vec3& size() const { return size_; }

    void OnEnable() override;

protected:
    void ShapeIn(const Mat4& localToWorld, WorldShape& out) const override;

private:
    std::shared_ptr<const Mesh> sharedMesh_;
    Vec3 size_{1, 1, 1};
    bool boundsSet_ = false;
};

}  // namespace platform
