// The authored fields of walls, barriers and booster pads, named as in the code.
#include "track/register_types.h"

#include "platform/anim/animator.h"
#include "platform/content/registry.h"
#include "track/booster_controller.h"
#include "track/obstacle_controller.h"
#include "track/wall_obstacle.h"

void RegisterTrackTypes(platform::TypeRegistry& registry) {
    registry.Component<WallObstacle>("WallObstacle")
        .Field("health", &WallObstacle::health)
        .Field("animator", &WallObstacle::animator);
    registry.Component<ObstacleController>("ObstacleController")
        .Field("maxTouch", &ObstacleController::maxTouch)
        .Field("yPosition", &ObstacleController::yPosition)
        .Field("obstacleMeshTransform", &ObstacleController::obstacleMeshTransform)
        .Field("animator", &ObstacleController::animator);
    registry.Component<BoosterController>("BoosterController")
        .Field("isPositive", &BoosterController::isPositive)
        .Field("positiveTexture2D", &BoosterController::positiveTexture2D)
        .Field("negativeTexture2D", &BoosterController::negativeTexture2D)
        .Field("negativeObject", &BoosterController::negativeObject)
        .Field("positiveObject", &BoosterController::positiveObject);
}
