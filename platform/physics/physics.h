// Physics world: colliders, rigid bodies and trigger contacts, advanced in the fixed-step phase
// of the frame (dynamic bodies integrate, then contacts are found and reported, then the 2D
// screen-space triggers). `Physics` is the static facade game code calls. Leans on
// broadphase.h for pairs, collider.h for shapes, rigidbody.h for integration.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Collider;
class Rigidbody;
class TriggerWorld2D;

// Contact rules. A pair of colliders is in contact while their volumes overlap, at least one is
// a trigger and at least one has a rigid body (on its object or a parent); two colliders of
// one body never are. A contact enters on the first fixed step of overlap, stays on every later
// step and exits when the overlap or the rule ends, or when either collider is disabled,
// deactivated or destroyed (at once, from its OnDisable). Each event reaches every component
// (enabled or not) on each collider's object and on the object of its rigid body, with the
// other collider as the argument; events run in creation order of the colliders, exits of a
// step first, so a headless run repeats exactly. Callbacks may move, enable, disable or
// destroy anything: events they cause are queued behind the current one.
//
// Dynamic bodies fall under gravity and rest on the ground plane y = 0 by their solid
// colliders; they pass through other colliders.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds.
    void FixedStep(double dt);

    // Every enabled collider (triggers too) whose volume meets the ball, in creation order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius);

    const Vec3& gravity() const;
    void SetGravity(const Vec3& value);

    // The screen-space trigger world, stepped at the end of each fixed step.
    TriggerWorld2D& world2D();

    // Colliders in the world (enabled, on active objects).
    int colliderCount() const;

    // --- hooks of the components (OnEnable, OnDisable, setters)
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Physics {
public:
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius);
    static Vec3 gravity();
    static void SetGravity(const Vec3& value);
};

}  // namespace platform
