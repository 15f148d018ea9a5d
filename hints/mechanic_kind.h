// The mechanics a first-time player is told about once, each with the name content and the
// preference store know it by. Plain values, read whenever a hint is chosen or remembered; no
// engine dependencies.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class MechanicKind : std::int32_t {
    DoorGate,
    RockDoor,
    NegativeDoor,
    RunwayAirCraft,
    NegativeRunwayAirCraft,
    Hangar,
    FlagRoll,
    SpeedBooster,
    SlowBooster,
    Wall,
    Barrier,
};

struct MechanicKindName {
    MechanicKind kind;
    std::string_view name;
};

// Every kind once, in declaration order: the registry's enum names and the preference keys both
// come from this one list, so a kind can never be shown under two names.
inline constexpr std::array<MechanicKindName, 11> kMechanicKindNames{{
    {MechanicKind::DoorGate, "DoorGate"},
    {MechanicKind::RockDoor, "RockDoor"},
    {MechanicKind::NegativeDoor, "NegativeDoor"},
    {MechanicKind::RunwayAirCraft, "RunwayAirCraft"},
    {MechanicKind::NegativeRunwayAirCraft, "NegativeRunwayAirCraft"},
    {MechanicKind::Hangar, "Hangar"},
    {MechanicKind::FlagRoll, "FlagRoll"},
    {MechanicKind::SpeedBooster, "SpeedBooster"},
    {MechanicKind::SlowBooster, "SlowBooster"},
    {MechanicKind::Wall, "Wall"},
    {MechanicKind::Barrier, "Barrier"},
}};

inline constexpr std::size_t kMechanicKindCount = kMechanicKindNames.size();

constexpr std::size_t MechanicIndex(MechanicKind kind) {
    return static_cast<std::size_t>(kind);
}

constexpr std::string_view MechanicName(MechanicKind kind) {
    return kMechanicKindNames[MechanicIndex(kind)].name;
}
