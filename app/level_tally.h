// What the player met on the track of the level being played, for the run report: doors taken,
// money picked up, runway aircraft that joined the conveyor and flags torn off. Counts through
// the track pieces' report hooks from the moment it is made until it goes.
#pragma once

#include "platform/core/event.h"

namespace wingrun {

struct TrackCounts {
    int doorsPassed = 0;
    int moneyPicked = 0;
    int runwayAircraftJoined = 0;
    int flagsTorn = 0;
};

class LevelTally {
public:
    LevelTally();
    ~LevelTally();
    LevelTally(const LevelTally&) = delete;
    LevelTally& operator=(const LevelTally&) = delete;

    const TrackCounts& counts() const { return counts_; }
    // A new level: the counts start again from nothing.
    void Reset() { counts_ = {}; }

private:
    TrackCounts counts_;
    platform::ListenerId door_ = 0, money_ = 0, runway_ = 0, flag_ = 0, plainFlag_ = 0;
};

}  // namespace wingrun
