// DoorObstaclesController: rocks are picked at random from those still in the pile, pushed
// forward with a spin, left to lie for a moment, then shrunk away and destroyed.
#include "track/door_obstacles_controller.h"

#include <cstddef>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

void DoorObstaclesController::Start() {
    // Taken once, before any throw shrinks the list, so that every later share is measured against
    // the full pile.
    firstCount = static_cast<std::int32_t>(doorObstacle.size());
}

// The target is a running total, not a count for this hit: with 10 rocks, 0.25 gives 2 (2.5 cut
// down), and a later 0.5 gives 5, so three more go. A repeated or lower share throws nothing.
void DoorObstaclesController::Damage(float percent) {
    const auto target = static_cast<std::int32_t>(platform::math::Clamp01(percent) *
                                                  static_cast<float>(firstCount));
    while (throwCount < target && !doorObstacle.empty()) ThrowRandomRock();
}

// Needs a pile that is not empty, which the loop in Damage checks before each call.
void DoorObstaclesController::ThrowRandomRock() {
    const int pick = platform::Random::Range(0, static_cast<int>(doorObstacle.size()));
    platform::Transform* rock = doorObstacle[static_cast<std::size_t>(pick)].Get();
    doorObstacle.erase(doorObstacle.begin() + pick);
    // Counted before Throw, which may give up on the rock, so the loop in Damage still moves
    // towards its target.
    throwCount += 1;
    Throw(rock);
}

// A rock without its body or collider counts as thrown but stays where it is.
void DoorObstaclesController::Throw(platform::Transform* rock) const {
    // A null is passed down the three lookups, so a destroyed rock and a missing part end in the
    // same check.
    platform::GameObject* object = rock != nullptr ? rock->gameObject() : nullptr;
    auto* body = object != nullptr ? object->GetComponent<platform::Rigidbody>() : nullptr;
    auto* collider = object != nullptr ? object->GetComponent<platform::MeshCollider>() : nullptr;
    if (body == nullptr || collider == nullptr) {
        platform::Log::Warning(gameObject()->name() + ": rock '" +
                               (object != nullptr ? object->name() : std::string("(destroyed)")) +
                               "' needs a Rigidbody and a MeshCollider to be thrown");
        return;
    }
    collider->SetEnabled(true);
    // Must come before the impulses, since a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(platform::math::kForward * kThrowImpulse, platform::ForceMode::Impulse);
    body->AddTorque(platform::Random::onUnitSphere() * kSpinImpulse, platform::ForceMode::Impulse);
    // Once detached, the rock no longer follows its former parent or gets destroyed with it.
    rock->SetParent(nullptr, true);

    // The callbacks run 1.35 and 1.7 seconds later, when the rock may be gone, so they hold
    // references instead of raw pointers.
    platform::Ref<platform::Rigidbody> settle = body;
    platform::Ref<platform::GameObject> remove = object;
    platform::Tweens::NewSequence()
        .AppendInterval(kLieSeconds)
        .AppendCallback([settle] {
            // Stops physics from moving the rock while it shrinks.
            if (platform::Rigidbody* b = settle.Get())
                b->SetIsKinematic(true);
        })
        .Append(platform::Tweens::Scale(rock, platform::Vec3(0), kShrinkSeconds)
                    .SetEase(platform::Ease::InBack))
        .AppendCallback([remove] { platform::Destroy(remove.Get()); })
        .SetTarget(object);
}
