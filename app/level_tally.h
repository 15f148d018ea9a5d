// What the player met on the track of the level being played, for the run report: doors taken,
// money picked up, runway aircraft that joined the conveyor, flags torn off, and the upgrades
// bought before the run. Counts through the pieces' report hooks from the moment it is made
// until it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"

namespace wingrun {

// One purchase: the upgrade's name and the level it reached.
struct UpgradeBought {
    std::string name;
    float level = 0;
};

struct TrackCounts {
    int doorsPassed = 0;
    int moneyPicked = 0;
    int runwayAircraftJoined = 0;
    int flagsTorn = 0;
    std::vector<UpgradeBought> upgradesBought{};
    std::string offer{};  // the kind of the offer shown before the run; empty for none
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
    void Bought(int index, float level);

    platform::ListenerId door_ = 0, money_ = 0, runway_ = 0, flag_ = 0, plainFlag_ = 0,
                         upgrade_ = 0, offer_ = 0;
};

}  // namespace wingrun
