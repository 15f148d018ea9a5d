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
// Forces are divided by mass, so it must stay above zero; SetMass turns 0 or a negative value into
// this.
constexpr float kMinMass = 1e-7f;
// Colliders a body has room for from its first switch-on: a pooled aircraft's collider goes
// off and on all through play, and its first take-off must not grow the list.
constexpr std::size_t kColliderRoom = 4;
}  // namespace

void Rigidbody::SetMass(float value) {
    mass_ = std::max(value, kMinMass);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    // The world skips sleeping bodies, so a body at rest would not notice the change without this.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again must not wipe the velocity and pending forces below.
    if (value == isKinematic_) {
        return;
    }
    isKinematic_ = value;
    motion_->velocity = motion_->angularVelocity = Vec3(0.0f);
    motion_->pendingAcceleration = motion_->pendingAngularAcceleration = Vec3(0.0f);
    WakeUp();
}

void Rigidbody::SetVelocity(const Vec3& value) {
    motion_->velocity = value;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    motion_->angularVelocity = value;
    WakeUp();
}

// Force and Acceleration gather until the next Integrate, which multiplies them by dt; Impulse and
// VelocityChange alter the velocity at once. For mass 2 and a force of 10, Force adds an
// acceleration of 5, worth 0.1 of speed over a 0.02 s step before drag, while Impulse adds 5
// immediately.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            motion_->pendingAcceleration += force / mass_;
            break;
        case ForceMode::Acceleration:
            motion_->pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            motion_->velocity += force / mass_;
            break;
        case ForceMode::VelocityChange:
            motion_->velocity += force;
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
            motion_->pendingAngularAcceleration += ApplyInverseInertia(torque);
            break;
        case ForceMode::Acceleration:
            motion_->pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            motion_->angularVelocity += ApplyInverseInertia(torque);
            break;
        case ForceMode::VelocityChange:
            motion_->angularVelocity += torque;
            break;
    }
    WakeUp();
}

Vec3 Rigidbody::ApplyInverseInertia(const Vec3& torque) const {
    // Principal moments of a solid box (m/3 (b^2 + c^2) over half extents) or ball (2/5 m r^2).
    WorldShape shape = WorldShape::Box(Mat4(1.0f), Vec3(0.0f), Vec3(1.0f));
    // The first solid collider stands for the whole body; with none, the box above is used.
    for (const Collider* c : motion_->colliders) {
        if (c->isTrigger()) {
            continue;
        }
        shape = c->worldShape();
        break;
    }
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float inertia = 0.4f * mass_ * shape.radius * shape.radius;
        // A ball of zero radius has no inertia to divide by and gets no spin.
        return inertia > 0 ? torque / inertia : Vec3(0.0f);
    }
    const Vec3 h2 = shape.half * shape.half;
    // Mass 3 with half extents (1, 2, 3) gives moments (13, 10, 5).
    const Vec3 moments = mass_ / 3.0f * Vec3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y);
    Vec3 result(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (moments[i] > 0) {
            // Takes the share of the torque along each box axis, divides it by that axis's moment
            // and adds it back in world space. An axis without a moment adds nothing.
            result += shape.axes[i] * (glm::dot(shape.axes[i], torque) / moments[i]);
        }
    }
    return result;
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    Transform* t = transform();
    Vec3 accel = motion_->pendingAcceleration;
    if (useGravity_) {
        accel += gravity;
    }
    // Dividing by the drag term slows the body without ever reversing it, however large the drag:
    // speed 10 with drag 1 and dt 0.02 becomes about 9.8.
    motion_->velocity = (motion_->velocity + accel * dt) / (1.0f + drag_ * dt);
    motion_->angularVelocity =
        (motion_->angularVelocity + motion_->pendingAngularAcceleration * dt) /
        (1.0f + angularDrag_ * dt);
    const float spin = glm::length(motion_->angularVelocity);
    if (spin > maxAngularVelocity_) {
        // Scales the vector so the axis stays: a spin of 14 under a limit of 7 is halved.
        motion_->angularVelocity *= maxAngularVelocity_ / spin;
    }
    // Gathered forces act for one step only; a lasting push must be added again each step.
    motion_->pendingAcceleration = motion_->pendingAngularAcceleration = Vec3(0.0f);

    const float angle = glm::length(motion_->angularVelocity) * dt;
    if (angle > 0) {
        // angle / dt is the spin rate again, so the division leaves a unit axis; the test above
        // keeps it from being zero.
        const Quat turn = glm::angleAxis(angle, motion_->angularVelocity / (angle / dt));
        t->SetRotation(glm::normalize(turn * t->rotation()));
    }
    // A body floating still (no gravity, no speed) leaves its transform untouched.
    if (motion_->velocity != Vec3(0.0f)) {
        t->SetPosition(t->position() + motion_->velocity * dt);
    }
    // The pose the step leaves behind, against which MovedFromOutside later compares.
    motion_->stepPosition = t->position();
    motion_->stepRotation = t->rotation();
}

void Rigidbody::RestOnGround(float lowest, float dt, const Vec3& gravity) {
    if (lowest > 0) {
        return;
    }
    Transform* t = transform();
    if (lowest < 0) {
        // A lowest point of -0.05 lifts the body by 0.05, onto the plane.
        t->SetPosition(t->position() - Vec3(0, lowest, 0));
        // Recorded again, or the lift would look like a move from outside and wake the body once
        // it sleeps.
        motion_->stepPosition = t->position();
    }
    if (motion_->velocity.y < 0) {
        motion_->velocity.y = 0;
    }
    // Sliding friction takes off mu * g of horizontal speed per second; spin dies out.
    Vec3 slide(motion_->velocity.x, 0, motion_->velocity.z);
    const float speed = glm::length(slide);
    const float loss = kGroundFriction * glm::length(gravity) * dt;
    // Friction stops a slow slide rather than reversing it, and a speed of zero never reaches the
    // division.
    slide = speed > loss ? slide * ((speed - loss) / speed) : Vec3(0.0f);
    motion_->velocity = Vec3(slide.x, motion_->velocity.y, slide.z);
    motion_->angularVelocity *= std::max(0.0f, 1.0f - kGroundSpinDamping * dt);
    if (glm::length(motion_->velocity) < kSleepSpeed &&
        glm::length(motion_->angularVelocity) < kSleepSpeed) {
        Rest();
    }
}

void Rigidbody::Rest() {
    motion_->velocity = motion_->angularVelocity = Vec3(0.0f);
    motion_->sleeping = true;
}

bool Rigidbody::MovedFromOutside() {
    const Transform* t = transform();
    // An exact comparison, so the smallest move by other code wakes a sleeping body. The new pose
    // is then stored, so one move counts once.
    if (t->position() == motion_->stepPosition && t->rotation() == motion_->stepRotation) {
        return false;
    }
    motion_->stepPosition = t->position();
    motion_->stepRotation = t->rotation();
    WakeUp();
    return true;
}

void Rigidbody::OnEnable() {
    // Must come before Register, which fills this list with the colliders it attaches.
    motion_->colliders.reserve(kColliderRoom);
    Engine::Current().physics().Register(*this);
}

void Rigidbody::OnDisable() {
    if (motion_->inWorld) {
        Engine::Current().physics().Unregister(*this);
    }
}

}  // namespace platform
