// TrackTuning: the scene object that holds the track pieces' tuning assets (door gates, flag
// rolls), so a designer's change in content/data reaches every piece after a content reload
// without a rebuild. A scene singleton that registers on creation (Awake); the pieces read it at
// their start step and in their contact steps. A scene without one plays the shipped defaults.
#pragma once

#include "base/singleton.h"
#include "platform/core/field_types.h"
#include "track/door_tuning.h"
#include "track/roll_flag_tuning.h"

class TrackTuning : public NonPersistentSingleton<TrackTuning> {
public:
    platform::AssetRef<DoorTuning> doors;
    platform::AssetRef<RollFlagTuning> flagRolls;

    // The live holder's records; the shipped defaults where there is no holder or no asset.
    static const DoorTuning& Doors();
    static const RollFlagTuning& FlagRolls();
};
