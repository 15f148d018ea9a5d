// Rigidbody: makes an object (and the colliders on it and below it) a body of the physics world.
// A kinematic body is moved by its transform and only takes part in contacts; a dynamic body
// is integrated in the fixed step (gravity, forces, impulses, torque) and rests on the ground
// plane y = 0. Registers with the world in OnEnable/OnDisable; leans on physics.h.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"

namespace platform {

class Collider;

enum class ForceMode {
    Force,           // newtons, spread over the next fixed step (uses mass)
    Acceleration,    // spread over the next fixed step, mass ignored
    Impulse,         // an instant change of momentum (uses mass)
    VelocityChange,  // an instant change of velocity, mass ignored
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A copy keeps the settings and starts at rest, outside the world.
    Rigidbody(const Rigidbody& other) = default;

    float mass() const { return mass_; }
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value) { drag_ = value; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value) { angularDrag_ = value; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Switching to kinematic stops the body; switching back lets it fall from where it is.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);

    // World units per second.
    const Vec3& velocity() const { return motion_->velocity; }
    void SetVelocity(const Vec3& value);
    // Radians per second about a world axis (its direction), capped at maxAngularVelocity.
    const Vec3& angularVelocity() const { return motion_->angularVelocity; }
    void SetAngularVelocity(const Vec3& value);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value) { maxAngularVelocity_ = value; }

    // Ignored while kinematic.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A world-space torque; the body's resistance comes from its first solid collider (a solid
    // box or ball of uniform density), or a unit cube without one.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // True while a dynamic body lies still on the ground and is skipped by the step; any force,
    // velocity or outside move of its transform wakes it.
    bool IsSleeping() const { return motion_->sleeping; }
    void WakeUp() { motion_->sleeping = false; }

    void OnEnable() override;
    void OnDisable() override;

    // Contact friction on the ground plane, and the speed below which a grounded body stops.
    static constexpr float kGroundFriction = 0.6f;
    static constexpr float kGroundSpinDamping = 4.0f;  // per second
    static constexpr float kSleepSpeed = 0.02f;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // One fixed step of a dynamic body: velocities, then the pose written to the transform.
    void Integrate(float dt, const Vec3& gravity);
    // After Integrate: `lowest` is the world height of the body's lowest solid point.
    void RestOnGround(float lowest, float dt, const Vec3& gravity);
    // True (and the body awake) when something other than the step moved the transform.
    bool MovedFromOutside();
    Vec3 ApplyInverseInertia(const Vec3& torque) const;
    void Rest();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // What the body is doing now, and what the physics world keeps of it: a copy starts at
    // rest, outside the world.
    struct Motion {
        Vec3 velocity{0, 0, 0};
        Vec3 angularVelocity{0, 0, 0};
        bool inWorld = false;
        bool sleeping = false;
        Vec3 pendingAcceleration{0, 0, 0};         // from Force/Acceleration, for the next step
        Vec3 pendingAngularAcceleration{0, 0, 0};  // from torques, for the next step
        Vec3 stepPosition{0, 0, 0};                // the pose the last step wrote
        Quat stepRotation{1, 0, 0, 0};
        std::vector<Collider*> colliders;  // registered colliders attached to this body
    };
    NotCopied<Motion> motion_;
};

}  // namespace platform
