// Take-off: identity rotation, local path along the six points looking ahead, then the fly
// state, a detach that keeps the world pose and a level-off to no rotation.
#include "aircraft/runway_controller.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/state_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

// Flies a launched aircraft along fixed points, then releases it from the runway. Start copies the
// local positions once, so moving the transforms later does not change the path; with a wrong
// count it logs an error and copies what it can. GoRunway gives the points to a tween whose
// completion changes state, detaches and levels the aircraft.
void RunwayController::Start() {
    if (pointTransforms.size() != points.size()) {
        platform::Log::Error(gameObject()->name() + ": RunwayController needs " +
                             std::to_string(kPointCount) + " pointTransforms, has " +
                             std::to_string(pointTransforms.size()));
    }
    for (std::size_t i = 0; i < points.size() && i < pointTransforms.size(); ++i) {
        if (const platform::Transform* p = pointTransforms[i].Get())
            points[i] = p->localPosition();
    }
}

void RunwayController::GoRunway(PlaneAirCraft* airCraft) {
    platform::Transform* t = airCraft->transform();
    t->SetRotation(platform::Quat(1, 0, 0, 0));
    // The aircraft may be gone before the path ends; the Ref then gives null and the callback does
    // nothing.
    platform::Ref<PlaneAirCraft> plane = airCraft;
    tween = platform::Tweens::LocalPath(t, points, speed, pathType, kPathResolution)
                .SetEase(easeType)
                .SetLookAt(kLookAhead)
                .OnComplete([plane] {
                    PlaneAirCraft* a = plane.Get();
                    if (a == nullptr)
                        return;
                    if (auto* states = a->StateController())
                        states->ChangeState(states->FlyState);
                    platform::Transform* at = a->transform();
                    // Without detaching, the aircraft would keep travelling with the runway model.
                    at->SetParent(nullptr, true);
                    platform::Tweens::Rotate(at, platform::Vec3(0, 0, 0), kLevelOffDuration);
                });
}
