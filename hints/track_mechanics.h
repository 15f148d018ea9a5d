// The track pieces that carry a mechanic worth a first-time hint, found once in the level's
// scene, and the mechanic each one shows at the moment (a door's sign and its rocks, a runway
// aircraft's sign change in play). Called by the MechanicHintManager in its Update; leans on
// the track pieces' own state, read only.
#pragma once

#include <optional>
#include <vector>

#include "hints/mechanic_kind.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Scene;
}

enum class TrackPieceType {
    Door,
    RunwayAirCraft,
    Hangar,
    FlagRoll,
    PlainFlagRoll,
    Booster,
    Wall,
    Barrier
};

struct TrackPiece {
    TrackPieceType type = TrackPieceType::Door;
    // The piece's own component; reads null once the piece is gone.
    platform::Ref<platform::Component> component;
};

// Every piece of the scene of a type above, active or not (a flag roll shows one of its two
// variants only after its start step).
std::vector<TrackPiece> FindTrackPieces(const platform::Scene& scene);

// What the piece teaches now, or nothing when it no longer teaches anything: gone, hidden, a
// door taken or greyed out, a runway aircraft that left its stand, a torn flag, a fallen wall or
// a sunk barrier.
std::optional<MechanicKind> CurrentMechanic(const TrackPiece& piece);
