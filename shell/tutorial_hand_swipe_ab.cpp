// TutorialHandSwipeAB: the hand's loop. A step never overshoots a waypoint: the hand stops on
// it, counts it reached on the next frame and turns to the following one.
#include "shell/tutorial_hand_swipe_ab.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

// Loops a hand marker along its waypoints until it is disabled. Start finds the renderer and calls
// StartTutorial, which places the hand and arms Update; Update then walks it from target to
// target, waits at the end and calls StartTutorial again. The index, the timer and shouldMove
// carry the state between frames.
TutorialHandSwipeAB::TutorialHandSwipeAB() = default;
TutorialHandSwipeAB::TutorialHandSwipeAB(const TutorialHandSwipeAB& other) = default;
TutorialHandSwipeAB::~TutorialHandSwipeAB() = default;

void TutorialHandSwipeAB::Start() {
    mr = GetComponentInChildren<platform::MeshRenderer>(true);
    if (platform::MeshRenderer* renderer = mr.Get())
        renderer->SetEnabled(false);
    // Cleared before StartTutorial, which returns early without waypoints; Update then does
    // nothing and the hand stays hidden.
    shouldMove = false;
    StartTutorial();
}

bool TutorialHandSwipeAB::HasWaypoints() const {
    if (waypoints.empty())
        return false;
    for (const auto& waypoint : waypoints) {
        if (!waypoint)
            return false;
    }
    return true;
}

platform::Vec3 TutorialHandSwipeAB::WaypointPosition(int index) const {
    return waypoints[static_cast<std::size_t>(index)]->position();
}

void TutorialHandSwipeAB::StartTutorial() {
    if (!HasWaypoints()) {
        platform::Log::Warning("Please provide waypoints to TutorialHand!");
        return;
    }
    transform()->SetPosition(WaypointPosition(0) + followOffset);
    // The hand already stands on waypoint 0, so it heads for 1. With a single waypoint, 1 >= 1
    // puts Update straight into the pause.
    currentWaypointIndex = 1;
    timer = 0;
    waypointCount = static_cast<int>(waypoints.size());
    shouldMove = true;
    if (platform::MeshRenderer* renderer = mr.Get())
        renderer->SetEnabled(true);
}

void TutorialHandSwipeAB::DisableTutorial() {
    shouldMove = false;
    gameObject()->SetActive(false);
}

void TutorialHandSwipeAB::Update() {
    if (!shouldMove)
        return;
    const float dt = platform::Time::deltaTime();
    if (currentWaypointIndex >= waypointCount) {
        timer += dt;
        if (timer >= delayBeforeRestart)
            StartTutorial();
        return;
    }
    platform::Transform* hand = transform();
    currentTargetPosition = WaypointPosition(currentWaypointIndex);
    const platform::Vec3 toTarget = currentTargetPosition + followOffset - hand->position();
    // Compared squared, so no root is needed: 0.02 is a distance of about 0.14. Inside it the same
    // frame's step already aims at the next waypoint, unless this was the last.
    if (glm::dot(toTarget, toTarget) < kArrivalSqrDistance) {
        ++currentWaypointIndex;
        if (currentWaypointIndex >= waypointCount)
            return;
        currentTargetPosition = WaypointPosition(currentWaypointIndex);
    }
    hand->SetPosition(platform::math::MoveTowards(
        hand->position(), currentTargetPosition + followOffset, movementSpeed * dt));
}
