// The physics layer's authored types: box, sphere and mesh colliders, rigid bodies, and the
// 2D box collider and rigid body of screen-space triggers.
#include "platform/physics/register_types.h"

#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

// Binds the accessors of the Collider base, so one function serves box, sphere and mesh. Returning
// the builder lets the caller chain the fields of its own type.
template <class B>
B& ColliderFields(B& builder) {
    return builder.Property("center", &Collider::center, &Collider::SetCenter)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& r) {
    // The builder gets a name because ColliderFields takes a non-const reference, which cannot
    // bind to a temporary.
    auto box = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box).Property("size", &BoxCollider::size, &BoxCollider::SetSize,
                                 field::Range(0, 10000));
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius,
                                    field::Range(0, 10000));
    auto mesh = r.Component<MeshCollider>("MeshCollider");
    ColliderFields(mesh).Property("sharedMesh", &MeshCollider::sharedMesh,
                                  &MeshCollider::SetSharedMesh);
    // Mass carries no range here; SetMass itself raises anything too small to its minimum.
    r.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity,
                  &Rigidbody::SetMaxAngularVelocity, field::Range(0, 10000));
    // Collider2D derives from Component, not from Collider, and has an offset in place of a
    // center. ColliderFields therefore cannot serve it, and the shared fields are written out.
    r.Component<BoxCollider2D>("BoxCollider2D")
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize, field::Range(0, 10000));
    // The trigger world never reads this flag: an enabled Rigidbody2D counts as a body for its own
    // and its children's colliders whether it is set or not.
    r.Component<Rigidbody2D>("Rigidbody2D")
        .Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic);
}

}  // namespace platform
