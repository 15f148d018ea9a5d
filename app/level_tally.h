// What the player met on the track of the level being played, for the run report: doors taken,
// money picked up, runway aircraft that joined the conveyor, flags torn off, the upgrades
// bought before the run, and the offer shown and what became of it. Counts through the pieces'
// report hooks from the moment it is made until it goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace wingrun {

// The offer shown before the run and what became of it.
struct OfferSeen {
    std::string kind{};              // the offer kind; empty when none was shown
    std::string answer{};            // "unanswered", "declined" or "rewarded"
    std::string reward{};            // the reward's source tag once rewarded
    std::optional<int> recordLevel;  // the kind's counter in the offers record after the reward
    std::string upgrade{};           // the upgrade given a free level, if any
    float upgradeLevel = 0;          // the level it reached
};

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
    OfferSeen offer{};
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
    void OfferRewarded(const std::string& source, int upgradeIndex);

    platform::ListenerId door_ = 0, money_ = 0, runway_ = 0, flag_ = 0, plainFlag_ = 0,
                         upgrade_ = 0, offer_ = 0, declined_ = 0, rewarded_ = 0;
};

}  // namespace wingrun
