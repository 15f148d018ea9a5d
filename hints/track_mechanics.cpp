// Track mechanics: the pieces found by component type and the state that names their mechanic.
#include "hints/track_mechanics.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "track/booster_controller.h"
#include "track/door_type1_controller.h"
#include "track/hangar.h"
#include "track/obstacle_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/wall_obstacle.h"

namespace {

// Stores each component as a plain Component together with its tag. The tag must match the Piece
// argument, because CurrentMechanic picks its static_cast by the tag alone.
template <class Piece>
void Collect(const platform::Scene& scene, TrackPieceType type, std::vector<TrackPiece>& out) {
    for (Piece* piece : scene.FindObjectsOfType<Piece>(true))
        out.push_back({type, platform::Ref<platform::Component>(piece)});
}

std::optional<MechanicKind> DoorMechanic(const DoorType1Controller& door) {
    // A door that is not open teaches nothing, whatever its rocks or value say.
    if (!door.isDoorOpen)
        return std::nullopt;
    // The rocks come first: while they stand the door's value cannot be taken.
    if (door.firstStageIsOpen)
        return MechanicKind::RockDoor;
    // Zero counts as a normal gate: -5 gives NegativeDoor, 0 and 5 give DoorGate.
    return door.mainValue < 0 ? MechanicKind::NegativeDoor : MechanicKind::DoorGate;
}

std::optional<MechanicKind> RunwayAirCraftMechanic(const RunwayAirCraft& airCraft) {
    if (airCraft.isDead || airCraft.isInConveyor)
        return std::nullopt;
    // Health is read anew on each call, so an aircraft that climbs from -3 to 2 changes its
    // mechanic during play. Zero already counts as the positive kind.
    return airCraft.Health() < 0 ? MechanicKind::NegativeRunwayAirCraft
                                 : MechanicKind::RunwayAirCraft;
}

}  // namespace

// The result is grouped by type in the order of these calls, not by place on the track. A new
// piece type needs a call here and a matching case in CurrentMechanic.
std::vector<TrackPiece> FindTrackPieces(const platform::Scene& scene) {
    std::vector<TrackPiece> pieces;
    Collect<DoorType1Controller>(scene, TrackPieceType::Door, pieces);
    Collect<RunwayAirCraft>(scene, TrackPieceType::RunwayAirCraft, pieces);
    Collect<Hangar>(scene, TrackPieceType::Hangar, pieces);
    Collect<RollFlagAirCraft>(scene, TrackPieceType::FlagRoll, pieces);
    Collect<RollFlag>(scene, TrackPieceType::PlainFlagRoll, pieces);
    Collect<BoosterController>(scene, TrackPieceType::Booster, pieces);
    Collect<WallObstacle>(scene, TrackPieceType::Wall, pieces);
    Collect<ObstacleController>(scene, TrackPieceType::Barrier, pieces);
    return pieces;
}

// Turns a found piece into its present mechanic. Nothing is cached, so the answer can change
// between calls and a piece that gave nothing may give a mechanic later.
std::optional<MechanicKind> CurrentMechanic(const TrackPiece& piece) {
    const platform::Component* component = piece.component.Get();
    // Tested before the casts: the reference may have gone null since the search, and the search
    // also collects inactive pieces.
    if (component == nullptr || !component->isActiveAndEnabled())
        return std::nullopt;
    switch (piece.type) {
        case TrackPieceType::Door:
            return DoorMechanic(static_cast<const DoorType1Controller&>(*component));
        case TrackPieceType::RunwayAirCraft:
            return RunwayAirCraftMechanic(static_cast<const RunwayAirCraft&>(*component));
        // A hangar has no state of its own to check; being active and enabled is enough.
        case TrackPieceType::Hangar:
            return MechanicKind::Hangar;
        case TrackPieceType::FlagRoll:
            if (static_cast<const RollFlagAirCraft&>(*component).isDead)
                return std::nullopt;
            return MechanicKind::FlagRoll;
        // Both flag components teach FlagRoll, but they keep separate tags because they are
        // different classes: one exposes a field for its dead state, the other a method.
        case TrackPieceType::PlainFlagRoll:
            if (static_cast<const RollFlag&>(*component).IsDead())
                return std::nullopt;
            return MechanicKind::FlagRoll;
        case TrackPieceType::Booster:
            // A booster has no spent state here; its sign just picks one of two mechanics.
            return static_cast<const BoosterController&>(*component).isPositive
                       ? MechanicKind::SpeedBooster
                       : MechanicKind::SlowBooster;
        case TrackPieceType::Wall:
            if (static_cast<const WallObstacle&>(*component).isObsDisabled)
                return std::nullopt;
            return MechanicKind::Wall;
        case TrackPieceType::Barrier:
            if (!static_cast<const ObstacleController&>(*component).isObstacleOpen)
                return std::nullopt;
            return MechanicKind::Barrier;
    }
    // The cases above all return, so this is reached only when the tag holds a value outside the
    // enumeration.
    return std::nullopt;
}
