// Where the autoplay bot runs on the end road, and how far it got. The squad shoots what lies
// ahead of the runner, and the first intact target the runner touches ends the level, so the
// bot keeps to the column of targets that is worn down farthest, and on the way picks up the
// collapsed targets' money. Noted once per level scene, asked every frame the bot steers.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform
class EndGameCreator;
class EndGameTargetController;
class EndRoadController;

namespace wingrun {

class EndRoadAims {
public:
    // A new level scene: nothing of its end road is known yet.
    void Meet();
    // Gathers the road's segments and targets once the runner has it in sight.
    void Watch(const platform::Transform& body);
    // The lane x (the runner's local x) of the column to run in once the end road is near;
    // false before that or on a level without an end road.
    bool Aim(const platform::Transform& body, float& laneX) const;
    // The multiplier number of the last segment whose start the runner has passed; 0 before
    // the end road.
    int SegmentReached(float runnerZ) const;
    // Whether the runner of the current level has passed the start of its end road (where
    // the road's builder stands); false without a level or an end road.
    static bool RunnerOnTheEndRoad();

private:
    struct Column {
        float x = 0;  // world x of the column's targets
        // The column's targets from the start of the road on.
        std::vector<platform::Ref<EndGameTargetController>> targets;
    };
    void Gather(const platform::Scene& scene, const EndGameCreator& creator);
    // World z of the nearest intact target of `column` ahead of `z`; a large number when none.
    static float NextIntactZ(const Column& column, float z);

    std::vector<Column> columns_;
    std::vector<platform::Ref<EndRoadController>> segments_;
    float roadStartZ_ = 0;
    float segmentLength_ = 0;
};

}  // namespace wingrun
