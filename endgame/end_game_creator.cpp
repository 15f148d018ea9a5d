// EndGameCreator: measuring the pieces, the colour walk, the health steps and the placing of
// segments and gun. Everything happens once, in the start step; nothing is rebuilt later.
#include "endgame/end_game_creator.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "endgame/end_road_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace {

platform::GameObject* FirstChild(const platform::GameObject* object) {
    if (object == nullptr || object->transform()->childCount() == 0)
        return nullptr;
    return object->transform()->GetChild(0)->gameObject();
}

// The z size of the object's mesh in the world; 0, with a report, when there is none to
// measure.
float MeshLengthZ(const platform::GameObject* object, const char* what) {
    const auto* mesh = object != nullptr ? object->GetComponent<platform::MeshRenderer>() : nullptr;
    if (mesh == nullptr) {
        platform::Log::Error(std::string("EndGameCreator: ") + what +
                             " has no mesh renderer to measure; its length counts as 0");
        return 0;
    }
    return mesh->bounds().size().z;
}

platform::Color StepTowards(const platform::Color& from, const platform::Color& to, float share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

}  // namespace

int EndGameCreator::HealthStep(int i) {
    if (i <= 4)
        return static_cast<int>(std::pow(4.0f, static_cast<float>(i)));
    if (i <= 8)
        return 500;
    if (i <= 12)
        return 1000;
    return 5000;
}

void EndGameCreator::Start() {
    if (GameManager* game = GameManager::Instance())
        game->SetCurrentEndGameCreator(this);
    checkerObj = FirstChild(gameObject());
    checkerHeight = MeshLengthZ(checkerObj.Get(), "the start piece (first child)");
    endGameRoadInside = FirstChild(FirstChild(endGameRoad.Get()));
    roadHeight = MeshLengthZ(endGameRoadInside.Get(), "endGameRoad's first child's first child");
    if (hasBonusObject)
        bonusRoadHeight = MeshLengthZ(bonusRoadInside.Get(), "bonusRoadInside");
    firstSpawnPoint =
        transform()->position() + platform::Vec3(0, 0, roadHeight * 0.5f + checkerHeight * 0.5f);
    if (!colorList.empty())
        newColor = colorList[0];
    SpawnRoads();
}

void EndGameCreator::SpawnRoads() {
    // Each block needs a colour after the start colour to walk towards.
    const bool canWalkColors = colorList.size() >= 2;
    if (!canWalkColors)
        platform::Log::Error(
            "EndGameCreator: colorList needs at least two colours; the road "
            "keeps one colour");
    const bool canPlace = !hasBonusObject && endGameRoad &&
                          endGameRoad.Get()->GetComponent<EndRoadController>() != nullptr;
    if (!hasBonusObject && !canPlace)
        platform::Log::Error(
            "EndGameCreator: endGameRoad is not a segment with an "
            "EndRoadController; no segment is placed");
    for (int i = 0; i < spawnCount; ++i) {
        if (canWalkColors) {
            newColor = StepTowards(newColor, NextColorTarget(), kColorStep);
            colorLerpCount += colorLerpIncreaseValue;
        }
        if (canPlace)
            PlaceSegment(i);
    }
    PlaceGun();
}

// The block being approached: a full block moves on to the next colour, and after the last one
// the walk starts again at entry 1, never at the start colour.
platform::Color EndGameCreator::NextColorTarget() {
    if (colorLerpCount >= 1) {
        colorLerpCount = 0;
        const int lastBlock = static_cast<int>(colorList.size()) - 2;
        colorIndex = colorIndex >= lastBlock ? 0 : colorIndex + 1;
    }
    return colorList[static_cast<std::size_t>(colorIndex + 1)];
}

void EndGameCreator::PlaceSegment(int i) {
    platform::GameObject* copy = platform::Instantiate(*endGameRoad.Get(), firstSpawnPoint,
                                                       platform::Quat(1, 0, 0, 0), transform());
    auto* road = copy->GetComponent<EndRoadController>();
    road->endroadIndex = endroadIndex;
    road->UpdateMultiplyText();
    ++endroadIndex;
    healthIncrease += HealthStep(i);
    road->objectHealths = i == spawnCount - 1 ? kLastSegmentHealth : healthIncrease;
    firstSpawnPoint.z += roadHeight;
    road->ChangeColor(newColor);
}

void EndGameCreator::PlaceGun() {
    platform::GameObject* endGun = gun.Get();
    if (endGun == nullptr)
        return;
    endGun->SetActive(true);
    endGun->transform()->SetPosition(firstSpawnPoint + offset);
}
