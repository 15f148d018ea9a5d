// Lays out rows of pick-ups (money, mostly) at level start: each row runs forward (+z) from
// the creator, item by item, with a height offset read from a curve; further rows lie above.
// Start step only; leans on Instantiate of the pick-up template.
#pragma once

#include <cstdint>

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"

class CollectableCreator : public platform::Component {
public:
    platform::Prefab collectableTemplate;
    // Only the editor preview's colour depends on it.
    bool isMoney = false;
    // Origin of the row being laid out.
    platform::Vec3 spawnerPosition{0, 0, 0};
    // Height offset of an item by its curve time.
    platform::AnimationCurve spawnCurve;
    // Curve-time step per item, and the unit of the row's length.
    float spawnIntervalY = 0;
    // Forward spacing of the items.
    float spawnIntervalZ = 0;
    // Items per row (a fraction rounds up).
    float spawnCount = 0;
    // Row length in curve time: spawnCount * spawnIntervalY.
    float curveLenght = 0;
    // Curve time and forward offset of the next item.
    float createTime = 0;
    float createZPos = 0;
    std::int32_t seriesCount = 1;
    // Height between rows.
    float seriesInterval = 2;

    // The editor preview's own copy of the layout; nothing in the game reads it.
    float gizmosspawnIntervalY = 0;
    float gizmosspawnIntervalZ = 0;
    float gizmosspawnCount = 0;
    float gizmoscurveLenght = 0;
    float gizmoscreateTime = 0;
    float gizmoscreateZPos = 0;
    platform::Vec3 gizmosspawnerPosition{0, 0, 0};
    std::int32_t gizmosseriesCount = 1;
    float gizmosseriesInterval = 2;

    void Start() override;

private:
    void PlaceRow(const platform::GameObject& item);
    void PlaceItem(const platform::GameObject& item);
};
