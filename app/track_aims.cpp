// Inputs: the pieces noted for the level, the runner's pose and firing. Each frame the nearest
// wanted piece whose volume lies within kAimAhead in front of the runner wins. A door is judged
// by the value it will have when the runner gets there: what it shows plus what the squad can
// still shoot into it while it is in range. It is wanted when that is the best of the doors
// standing level with it and costs nothing; a door that would lower the runner's firing is never
// aimed at (walking around it is left to the open lane).
#include "app/track_aims.h"

#include <algorithm>
#include <cmath>

#include "core/movement_controller.h"
#include "core/movement_data.h"
#include "core/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "track/door_type1_controller.h"
#include "track/hangar.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/single_money_controller.h"

namespace wingrun {
namespace {
// Doors whose fronts lie this close along z stand as one pair.
constexpr float kPairTolerance = 1.0f;
// The runner's forward speed when no movement data says otherwise.
constexpr float kRunnerSpeed = 6.0f;

float RunnerSpeed() {
    const MovementController* movement = MovementController::Instance();
    const float speed = movement != nullptr && movement->movementData
                            ? movement->movementData->MovementSpeed()
                            : kRunnerSpeed;
    return speed > 0 ? speed : kRunnerSpeed;
}

// The door's value once the runner reaches it `ahead` units on, if the squad fires at it all
// the way: hits arrive once it is within the fire range, one per 1 / fire rate seconds.
float ProjectedValue(const DoorType1Controller& door, float ahead) {
    const PlayerController* runner = PlayerController::Instance();
    if (runner == nullptr)
        return door.mainValue;
    const float inRange = std::min(std::max(ahead, 0.0f), runner->FireRange());
    const float hits = runner->FireRate() * inRange / RunnerSpeed();
    return door.mainValue + hits * std::max(runner->Power(), 1.0f) * door.multiplyValue;
}
}  // namespace

void TrackAims::Meet(const platform::Scene& scene) {
    pieces_.clear();
    auto volumeOf = [](const platform::Component& c) {
        return platform::Ref<platform::Collider>(c.GetComponent<platform::Collider>());
    };
    for (DoorType1Controller* door : scene.FindObjectsOfType<DoorType1Controller>())
        pieces_.push_back({.volume = volumeOf(*door), .door = door});
    for (SingleMoneyController* money : scene.FindObjectsOfType<SingleMoneyController>())
        pieces_.push_back({.volume = volumeOf(*money), .money = money});
    for (Hangar* hangar : scene.FindObjectsOfType<Hangar>())
        pieces_.push_back({.volume = volumeOf(*hangar), .hangar = hangar});
    for (RollFlagAirCraft* flag : scene.FindObjectsOfType<RollFlagAirCraft>())
        pieces_.push_back({.volume = volumeOf(*flag), .flag = flag});
    for (RollFlag* flag : scene.FindObjectsOfType<RollFlag>())
        pieces_.push_back({.volume = volumeOf(*flag), .plainFlag = flag});
}

bool TrackAims::Wanted(const Piece& piece, float ahead) {
    if (const DoorType1Controller* door = piece.door.Get())
        return door->isDoorOpen && !door->firstStageIsOpen && ProjectedValue(*door, ahead) >= 0;
    if (piece.money)
        return true;
    if (const Hangar* hangar = piece.hangar.Get())
        return !hangar->hangarAirCrafts.empty();
    if (const RollFlagAirCraft* flag = piece.flag.Get())
        return !flag->isCollected;
    if (const RollFlag* flag = piece.plainFlag.Get())
        return !flag->isCollected;
    return false;
}

float TrackAims::BestDoorValueAt(float z, float ahead) const {
    float best = -INFINITY;
    for (const Piece& piece : pieces_) {
        const DoorType1Controller* door = piece.door.Get();
        const platform::Collider* volume = piece.volume.Get();
        if (door == nullptr || volume == nullptr || !door->isDoorOpen)
            continue;
        if (std::abs(volume->bounds().min().z - z) <= kPairTolerance)
            best = std::max(best, ProjectedValue(*door, ahead));
    }
    return best;
}

bool TrackAims::Aim(const platform::Transform& body, float& laneX, std::size_t* piece) const {
    const platform::Vec3 at = body.position();
    const float toLane = body.localPosition().x - at.x;
    float nearest = kAimAhead;
    bool found = false;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& candidate = pieces_[i];
        const platform::Collider* volume = candidate.volume.Get();
        if (volume == nullptr || !volume->isActiveAndEnabled())
            continue;
        const platform::Bounds b = volume->bounds();
        const float ahead = b.min().z - at.z;
        if (b.max().z < at.z || ahead > nearest || !Wanted(candidate, ahead))
            continue;
        if (candidate.door &&
            ProjectedValue(*candidate.door, ahead) < BestDoorValueAt(b.min().z, ahead))
            continue;
        nearest = std::max(ahead, 0.0f);
        laneX = b.center.x + toLane;
        found = true;
        if (piece != nullptr)
            *piece = i;
    }
    return found;
}

}  // namespace wingrun
