// Physics world: colliders, rigid bodies and trigger contacts, advanced in the fixed-step phase
// of the frame (rigid bodies integrate, then contacts are found and reported).
#pragma once

namespace platform {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds.
    void FixedStep(double dt);
};

}  // namespace platform
