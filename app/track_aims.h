// Where the autoplay bot wants the runner to be across the lane, for the track pieces worth
// running through or shooting at: the better door of a pair (or around a door that would
// cost), a money pick-up, a flag roll still standing, a hangar holding aircraft for the squad.
// Noted once per level scene, asked every frame the bot steers; leans only on the pieces' own
// state.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Collider;
class Scene;
class Transform;
}  // namespace platform
class DoorType1Controller;
class Hangar;
class RollFlag;
class RollFlagAirCraft;
class SingleMoneyController;

namespace wingrun {

class TrackAims {
public:
    // How far ahead of the runner a piece starts to count.
    static constexpr float kAimAhead = 18.0f;

    // Notes the doors, money pick-ups and hangars of a new level scene.
    void Meet(const platform::Scene& scene);
    // The lane x (the runner's local x) of the nearest piece worth reaching ahead of `body`,
    // and with `piece` its number among the level's pieces; false when nothing ahead is worth a
    // detour.
    bool Aim(const platform::Transform& body, float& laneX, std::size_t* piece = nullptr) const;

private:
    struct Piece {
        // The piece's trigger volume, and the one piece it belongs to (the others stay null).
        platform::Ref<platform::Collider> volume{};
        platform::Ref<DoorType1Controller> door{};
        platform::Ref<SingleMoneyController> money{};
        platform::Ref<Hangar> hangar{};
        platform::Ref<RollFlagAirCraft> flag{};
        platform::Ref<RollFlag> plainFlag{};
    };
    // Whether the piece, `ahead` units in front of the runner, can still be had and is worth
    // having.
    static bool Wanted(const Piece& piece, float ahead);
    // Of the open doors whose front is `z` (a pair stands side by side), the best value they
    // will have when the runner gets there.
    float BestDoorValueAt(float z, float ahead) const;

    std::vector<Piece> pieces_;
};

}  // namespace wingrun
