// EndRoadController: the label and colour the builder writes, and the segment's own start step
// that puts a target on each of its three anchors with the health the builder gave it.
#include "endgame/end_road_controller.h"

#include <algorithm>
#include <string>

#include "endgame/end_game_target_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

// Fills one segment of the end road with targets and shows its number and colour. The start step
// first copies objectTemplate onto the anchors and records the copies in objectList, then walks
// that list to hand each copy the segment's health, so the two calls can't change places.
// objectHealths has to be set before that step; a later change reaches the targets only through
// another UpdateHealths call. The label and colour setters touch neither the list nor the health.
EndRoadController::EndRoadController() = default;
EndRoadController::EndRoadController(const EndRoadController& other) = default;
EndRoadController::~EndRoadController() = default;

void EndRoadController::Start() {
    SpawnObjects();
    UpdateHealths();
}

void EndRoadController::UpdateMultiplyText() {
    if (platform::TextMesh* label = multiplyText.Get())
        label->SetText("x " + std::to_string(endroadIndex));
}

void EndRoadController::ChangeColor(const platform::Color& color) {
    platform::GameObject* road = roadMeshObject.Get();
    auto* renderer = road != nullptr ? road->GetComponent<platform::Renderer>() : nullptr;
    if (platform::Material* own = renderer != nullptr ? renderer->material() : nullptr)
        own->SetColor(color);
}

void EndRoadController::SpawnObjects() {
    const platform::GameObject* target = objectTemplate.Get();
    if (target == nullptr) {
        platform::Log::Error(
            "EndRoadController: objectTemplate is empty; the segment has no "
            "targets");
        return;
    }
    // Too few anchors is reported but doesn't stop the segment: two anchors give min(3, 2) = 2
    // targets, while five still give 3 and leave the last two unused.
    if (spawnPointList.size() < kTargetsPerSegment)
        platform::Log::Error(
            "EndRoadController: spawnPointList holds fewer than three anchors; "
            "the missing targets are not placed");
    const std::size_t count = std::min(kTargetsPerSegment, spawnPointList.size());
    for (std::size_t index = 0; index < count; ++index) {
        // An empty anchor loses its target; no later anchor takes its place, so objectList can end
        // up shorter than count.
        platform::Transform* anchor = spawnPointList[index].Get();
        if (anchor == nullptr)
            continue;
        platform::GameObject* copy = platform::Instantiate(*target, anchor);
        copy->transform()->SetRotation(platform::Quat(1, 0, 0, 0));
        // Zero in the anchor's space puts the copy right on it. The copy is placed before it is
        // activated.
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->SetActive(true);
        objectList.push_back(copy);
    }
}

void EndRoadController::UpdateHealths() {
    for (const auto& object : objectList) {
        const platform::GameObject* copy = object.Get();
        auto* target = copy != nullptr ? copy->GetComponent<EndGameTargetController>() : nullptr;
        if (target == nullptr)
            continue;
        // The field goes first because UpdateHealth clamps and shows whatever it holds: 344 shows
        // as 344, a negative value as 0.
        target->objectHealth = static_cast<float>(objectHealths);
        target->UpdateHealth();
    }
}
