// One numbered segment of the end road: its multiplier label and road colour are written by the
// builder when the segment is placed; at its own start step it copies its three targets onto
// their anchors and gives each the segment's health. Start step; leans on
// EndGameTargetController.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class TextMesh;
class Transform;
}  // namespace platform

class EndRoadController : public platform::Component {
public:
    static constexpr std::size_t kTargetsPerSegment = 3;

    platform::Ref<platform::GameObject> roadMeshObject;
    int endroadIndex = 0;
    bool isPlayerEnter = false;
    platform::Ref<platform::TextMesh> multiplyText;
    platform::Ref<platform::GameObject> objectParent;
    platform::Prefab objectTemplate;
    std::vector<platform::Ref<platform::Transform>> spawnPointList;
    std::vector<platform::Ref<platform::GameObject>> objectList;
    int objectHealths = 0;

    EndRoadController();
    EndRoadController(const EndRoadController& other);
    ~EndRoadController() override;

    // "x " and the segment's number: "x 7".
    void UpdateMultiplyText();
    // Colours the road through its renderer's own material, so no two segments share one.
    void ChangeColor(const platform::Color& color);
    void SpawnObjects();
    void UpdateHealths();

    void Start() override;
};
