// Rigidbody: settings, forces and the per-step integration of a dynamic body (semi-implicit
// Euler), called by the physics world in the fixed step before contacts are found.
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace platform {
namespace {
// Turns forces and torques into motion for one body. Continuous forces gather as pending
// accelerations until Integrate spends them, while impulses change the velocities at once.
// Integrate writes the new pose to the transform and records it; RestOnGround then lifts the body
// out of the ground, applies friction and may put it to sleep. MovedFromOutside compares the
// transform with that recorded pose, so whatever writes the pose during a step must update the
// record too.
constexpr float kMinMass = 1e-7f;
// Colliders a body has room for from its first switch-on: a pooled aircraft's collider goes
// off and on all through play, and its first take-off must not grow the list.
constexpr std::size_t kColliderRoom = 4;
}  // namespace

// Velocities, pending accelerations, the sleep and world flags and the collider list are left out
// and take their defaults, so the copy never points at the source's colliders.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_) {}

void Rigidbody::SetMass(float value) {
    // Zero and negative masses become kMinMass, which keeps the divisions by mass_ finite.
    mass_ = std::max(value, kMinMass);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Without this return, setting the current value again would stop a moving body.
    if (value == isKinematic_) {
        return;
    }
    isKinematic_ = value;
    velocity_ = angularVelocity_ = Vec3(0.0f);
    pendingAcceleration_ = pendingAngularAcceleration_ = Vec3(0.0f);
    WakeUp();
}

void Rigidbody::SetVelocity(const Vec3& value) {
    velocity_ = value;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    angularVelocity_ = value;
    WakeUp();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Calls within a step add up: 10 on a mass of 2 adds an acceleration of 5, or 0.1 of
            // speed over a 0.02 s step. The same value as an Impulse adds 5 of speed at once.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += ApplyInverseInertia(torque);
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += ApplyInverseInertia(torque);
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
    WakeUp();
}

Vec3 Rigidbody::ApplyInverseInertia(const Vec3& torque) const {
    // Principal moments of a solid box (m/3 (b^2 + c^2) over half extents) or ball (2/5 m r^2).
    WorldShape shape = WorldShape::Box(Mat4(1.0f), Vec3(0.0f), Vec3(1.0f));
    // The first solid collider in list order decides the shape; triggers carry no mass.
    for (const Collider* c : colliders_) {
        if (c->isTrigger()) {
            continue;
        }
        shape = c->worldShape();
        break;
    }
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float inertia = 0.4f * mass_ * shape.radius * shape.radius;
        return inertia > 0 ? torque / inertia : Vec3(0.0f);
    }
    const Vec3 h2 = shape.half * shape.half;
    // Each moment uses the two other half extents: mass 3 with halves (1, 2, 3) gives (13, 10, 5).
    const Vec3 moments = mass_ / 3.0f * Vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y);
    Vec3 result(0.0f);
    for (int i = 0; i < 3; ++i) {
        // An axis with no moment, as about a box of zero thickness on both other axes, gets no
        // spin instead of a division by zero.
        if (moments[i] > 0) {
            result += shape.axes[i] * (glm::dot(shape.axes[i], torque) / moments[i]);
        }
    }
    return result;
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    Transform* t = transform();
    Vec3 accel = pendingAcceleration_;
    if (useGravity_) {
        accel += gravity;
    }
    // Dividing by 1 + drag * dt slows the body without ever reversing it, however large a positive
    // drag is: speed 10 with drag 1 and dt 0.02 becomes about 9.8.
    velocity_ = (velocity_ + accel * dt) / (1.0f + drag_ * dt);
    angularVelocity_ =
        (angularVelocity_ + pendingAngularAcceleration_ * dt) / (1.0f + angularDrag_ * dt);
    const float spin = glm::length(angularVelocity_);
    if (spin > maxAngularVelocity_) {
        angularVelocity_ *= maxAngularVelocity_ / spin;
    }
    // Spent now, so a force acts for one step only and must be added again to keep pushing.
    pendingAcceleration_ = pendingAngularAcceleration_ = Vec3(0.0f);

    const float angle = glm::length(angularVelocity_) * dt;
    if (angle > 0) {
        // angle / dt is the spin speed again, so the axis has unit length. `turn` multiplies from
        // the left because the axis is in world space.
        const Quat turn = glm::angleAxis(angle, angularVelocity_ / (angle / dt));
        t->SetRotation(glm::normalize(turn * t->rotation()));
    }
    // A body floating still (no gravity, no speed) leaves its transform untouched.
    if (velocity_ != Vec3(0.0f)) {
        t->SetPosition(t->position() + velocity_ * dt);
    }
    // Read back from the transform rather than computed, since MovedFromOutside tests for exact
    // equality and a rounding difference would count as a move.
    stepPosition_ = t->position();
    stepRotation_ = t->rotation();
}

void Rigidbody::RestOnGround(float lowest, float dt, const Vec3& gravity) {
    if (lowest > 0) {
        return;
    }
    Transform* t = transform();
    if (lowest < 0) {
        t->SetPosition(t->position() - Vec3(0, lowest, 0));
        // Keeps the lift from looking like an outside move, which would wake the body.
        stepPosition_ = t->position();
    }
    if (velocity_.y < 0) {
        velocity_.y = 0;
    }
    // Sliding friction takes off mu * g of horizontal speed per second; spin dies out.
    Vec3 slide(velocity_.x, 0, velocity_.z);
    const float speed = glm::length(slide);
    const float loss = kGroundFriction * glm::length(gravity) * dt;
    // With gravity 9.81 and dt 0.02 the loss is about 0.118, so speed 1 drops to 0.882. A speed at
    // or below the loss becomes zero, so friction never pushes backwards.
    slide = speed > loss ? slide * ((speed - loss) / speed) : Vec3(0.0f);
    velocity_ = Vec3(slide.x, velocity_.y, slide.z);
    // The clamp matters once dt passes 0.25 s, where the factor would turn negative and flip the
    // spin.
    angularVelocity_ *= std::max(0.0f, 1.0f - kGroundSpinDamping * dt);
    if (glm::length(velocity_) < kSleepSpeed && glm::length(angularVelocity_) < kSleepSpeed) {
        Rest();
    }
}

void Rigidbody::Rest() {
    velocity_ = angularVelocity_ = Vec3(0.0f);
    sleeping_ = true;
}

bool Rigidbody::MovedFromOutside() {
    const Transform* t = transform();
    if (t->position() == stepPosition_ && t->rotation() == stepRotation_) {
        return false;
    }
    // Recording the new pose makes each outside move report once.
    stepPosition_ = t->position();
    stepRotation_ = t->rotation();
    WakeUp();
    return true;
}

void Rigidbody::OnEnable() {
    colliders_.reserve(kColliderRoom);
    Engine::Current().physics().Register(*this);
}

void Rigidbody::OnDisable() {
    if (inWorld_) {
        Engine::Current().physics().Unregister(*this);
    }
}

}  // namespace platform
