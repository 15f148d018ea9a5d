// The tutorial hand of the start hint: a marker that travels from the first waypoint to the
// last at a fixed speed, pauses there and jumps back, showing the swipe, until it is disabled.
// Started at start, moved every frame (Update); leans on the hand's mesh renderer.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class MeshRenderer;
class Transform;
}  // namespace platform

class TutorialHandSwipeAB : public platform::Component {
public:
    // Waypoints closer than this (squared distance) count as reached.
    static constexpr float kArrivalSqrDistance = 0.02f;

    TutorialHandSwipeAB();
    TutorialHandSwipeAB(const TutorialHandSwipeAB& other);
    ~TutorialHandSwipeAB() override;

    // --- authored
    float movementSpeed = 5;
    float delayBeforeRestart = 2.5f;
    // Added to every waypoint position.
    platform::Vec3 followOffset{0, 0, 0};
    // The path, first to last.
    std::vector<platform::Ref<platform::Transform>> waypoints;
    // --- state
    bool shouldMove = false;
    // The hand's own renderer, found at start; hidden until the tutorial starts.
    platform::Ref<platform::MeshRenderer> mr;
    int waypointCount = 0;
    // The waypoint being approached; equal to waypointCount while pausing at the last one.
    int currentWaypointIndex = 0;
    // Seconds spent at the last waypoint.
    float timer = 0;
    // The waypoint being approached, without the offset.
    platform::Vec3 currentTargetPosition{0, 0, 0};

    void Start() override;
    void Update() override;

    // (Re)starts the animation on the first waypoint.
    void StartTutorial();
    // Stops the animation and hides the hand's object.
    void DisableTutorial();

private:
    bool HasWaypoints() const;
    platform::Vec3 WaypointPosition(int index) const;
};
