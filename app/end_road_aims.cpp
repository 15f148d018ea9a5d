// The end road seen by the bot: its columns of targets are gathered once the road is in sight
// (the segments spawn their targets when they start, after the level scene is built), and the
// bot changes column only for a clearly better one, since crossing over means passing beside
// the targets of the columns in between.
#include "app/end_road_aims.h"

#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "endgame/end_game_creator.h"
#include "endgame/end_game_target_controller.h"
#include "endgame/end_road_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace wingrun {
namespace {
constexpr float kSightAhead = 18.0f;   // the end road counts from this far before its start
constexpr float kColumnWidth = 1.0f;   // targets closer than this in x share a column
constexpr float kPassedBehind = 0.5f;  // a target this far behind the runner is passed
constexpr float kNoTarget = std::numeric_limits<float>::max();

EndGameCreator* Creator() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->CurrentEndGameCreator() : nullptr;
}

bool InSight(const EndGameCreator& creator, const platform::Transform& body) {
    return body.position().z >= creator.transform()->position().z - kSightAhead;
}
}  // namespace

bool EndRoadAims::RunnerOnTheEndRoad() {
    const EndGameCreator* road = Creator();
    const MovementController* movement = MovementController::Instance();
    return road != nullptr && movement != nullptr &&
           movement->forwardMovementObject.Get() != nullptr &&
           movement->forwardMovementObject->position().z >= road->transform()->position().z;
}

void EndRoadAims::Meet() {
    columns_.clear();
    segments_.clear();
}

void EndRoadAims::Watch(const platform::Transform& body) {
    const EndGameCreator* creator = Creator();
    if (!columns_.empty() || creator == nullptr || !InSight(*creator, body))
        return;
    Gather(*body.gameObject()->scene(), *creator);
}

void EndRoadAims::Gather(const platform::Scene& scene, const EndGameCreator& creator) {
    roadStartZ_ = creator.transform()->position().z;
    segmentLength_ = creator.roadHeight;
    for (EndRoadController* segment : scene.FindObjectsOfType<EndRoadController>())
        segments_.push_back(segment);
    for (EndGameTargetController* target : scene.FindObjectsOfType<EndGameTargetController>()) {
        const float x = target->transform()->position().x;
        Column* column = nullptr;
        for (Column& c : columns_) {
            if (std::abs(c.x - x) < kColumnWidth)
                column = &c;
        }
        if (column == nullptr)
            column = &columns_.emplace_back(Column{x, {}});
        column->targets.push_back(target);
    }
}

bool EndRoadAims::Aim(const platform::Transform& body, float& laneX) const {
    const EndGameCreator* creator = Creator();
    if (creator == nullptr || !InSight(*creator, body))
        return false;
    const float z = body.position().z;
    const Column* best = nullptr;
    float bestZ = 0;
    const float x = body.position().x;
    for (const Column& column : columns_) {
        float reach = NextIntactZ(column, z);
        // Staying in the column the runner is in is worth one segment of distance.
        if (std::abs(column.x - x) < kColumnWidth)
            reach += segmentLength_;
        if (best == nullptr || reach > bestZ) {
            best = &column;
            bestZ = reach;
        }
    }
    if (best == nullptr)
        return false;
    laneX = best->x + (body.localPosition().x - body.position().x);
    return true;
}

int EndRoadAims::SegmentReached(float runnerZ) const {
    int reached = 0;
    for (const auto& ref : segments_) {
        const EndRoadController* segment = ref.Get();
        if (segment == nullptr)
            continue;
        const float start = segment->transform()->position().z - 0.5f * segmentLength_;
        if (runnerZ >= start && segment->endroadIndex > reached)
            reached = segment->endroadIndex;
    }
    return reached;
}

float EndRoadAims::NextIntactZ(const Column& column, float z) {
    float nearest = kNoTarget;
    for (const auto& ref : column.targets) {
        const EndGameTargetController* target = ref.Get();
        if (target == nullptr || target->isExplosion)
            continue;
        const float at = target->transform()->position().z;
        if (at > z - kPassedBehind && at < nearest)
            nearest = at;
    }
    return nearest;
}

}  // namespace wingrun
