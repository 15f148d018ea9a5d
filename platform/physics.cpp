// Physics world: fixed-step integration and trigger contacts.
#include "platform/physics.h"

namespace platform {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(double /*dt*/) {}

}  // namespace platform
