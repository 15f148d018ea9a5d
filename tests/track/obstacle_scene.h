// The run scene with track pieces placed on the runner's lane: trigger boxes across the track
// at a given z, an animator with one trigger parameter for the pieces that fall or idle, and an
// aircraft-like body (kinematic, not the runner) that is flown through them.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/fixtures/run_scene.h"

namespace testing_run {

// A trigger box across the lane centred at `z`, `depth` long.
inline platform::GameObject* AddLanePiece(RunScene& s, const std::string& name, float z,
                                          float depth = 0.5f) {
    platform::GameObject* piece = s.engine.ActiveScene().CreateGameObject(name);
    piece->transform()->SetPosition({0, 0, z});
    auto* box = piece->AddComponent<platform::BoxCollider>();
    box->SetSize({6, 2, depth});
    box->SetIsTrigger(true);
    return piece;
}

// An animator that goes from "Idle" to `toState` when the trigger `trigger` is set.
inline platform::Animator* AddTriggerAnimator(platform::GameObject* object,
                                              const std::string& trigger,
                                              const std::string& toState) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "test";
    controller->parameters.push_back({trigger, platform::AnimatorParameterType::Trigger, 0});
    controller->states.push_back({"Idle", "", 1});
    controller->states.push_back({toState, "", 1});
    platform::AnimatorTransition t;
    t.from = "Idle";
    t.to = toState;
    t.conditions.push_back({trigger, platform::ConditionMode::If, 0});
    controller->transitions.push_back(t);
    auto* animator = object->AddComponent<platform::Animator>();
    animator->controller = controller;
    return animator;
}

// A kinematic body with a box, untagged and without a PlayerController, like an aircraft.
inline platform::GameObject* AddAircraft(RunScene& s, float z) {
    platform::GameObject* plane = s.engine.ActiveScene().CreateGameObject("Plane");
    plane->transform()->SetPosition({0, 0, z});
    plane->AddComponent<platform::BoxCollider>();
    auto* body = plane->AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return plane;
}

// Flies `plane` 0.2 units ahead a frame for 30 frames: 6 units, through a piece placed 2 units
// ahead of its start.
inline void FlyThrough(RunScene& s, platform::GameObject* plane) {
    for (int i = 0; i < 30; ++i) {
        plane->transform()->SetPosition(plane->transform()->position() +
                                        platform::Vec3(0, 0, 0.2f));
        s.engine.RunFrame();
    }
}

}  // namespace testing_run
