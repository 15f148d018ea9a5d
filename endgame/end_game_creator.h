// The end road's builder, placed where the end road starts: at its start step it registers
// with the run manager, measures the start piece and one segment, lays out the numbered
// segments with their colours and target health, and sets the end gun after the last one.
// Start step only; leans on EndRoadController and the run manager's registration.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

class EndGameCreator : public platform::Component {
public:
    // Each step is a tenth of the way from the running colour to the block's colour.
    static constexpr float kColorStep = 0.1f;
    // The last segment's targets are practically indestructible.
    static constexpr int kLastSegmentHealth = 99000;

    platform::Ref<platform::GameObject> checkerObj;
    platform::Prefab endGameRoad;
    platform::Ref<platform::GameObject> endGameRoadInside;
    // Entry 0 is only the start colour; the blocks cycle through entries 1 to the last.
    std::vector<platform::Color> colorList;
    int colorIndex = 0;
    float colorLerpCount = 0;
    float colorLerpIncreaseValue = 0;
    platform::Color newColor;
    float checkerHeight = 0;
    float roadHeight = 0;
    platform::Vec3 firstSpawnPoint{0, 0, 0};
    int endroadIndex = 1;
    // Authored start value; grows segment by segment as the running target health.
    int healthIncrease = 3;
    int spawnCount = 15;
    // Suppresses the segments; the colours still advance and the gun is still placed.
    bool hasBonusObject = false;
    platform::Ref<platform::GameObject> bonusRoad;
    platform::Ref<platform::GameObject> bonusRoadInside;
    float bonusRoadHeight = 0;
    int bonusInterval = 0;
    platform::Ref<platform::GameObject> gun;
    platform::Vec3 offset{0, 0, 0};

    // What segment i (from 0) adds to the running target health: 4^i for the first five, then
    // 500, 1000 and 5000 in blocks of four, four and the rest.
    static int HealthStep(int i);

    // Lays out every segment from firstSpawnPoint on, then places the gun after the last.
    void SpawnRoads();

    void Start() override;

private:
    platform::Color NextColorTarget();
    void PlaceSegment(int i);
    void PlaceGun();
};
