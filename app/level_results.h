// The levels of a run as the game played them, for the run report's "levels": for each level
// scene its number, whether it was won, how far and how long the runner ran from the run's start,
// the money earned (the claim included) and where it came from, the last end-road segment
// reached, the arrow's multiplier at the claim, what the runner met on the track, the squad on
// arriving at the end road and the balance after the claim beside the cheapest upgrade's price
// and the number of upgrades still worth buying, and the track template played. Every run keeps one
// (the bot's, a replay, a person's window session), so a replay's levels can be checked against its
// recording's; the frame loop feeds it after each frame.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/end_road_aims.h"
#include "app/level_tally.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace platform {
class Engine;
}  // namespace platform
namespace Reusable::Actions {
class GameFlowActions;
}
class ArrowController;
class GameManager;

namespace wingrun {

class RunReport;

// The level's money by where it was earned: coins on the track (everything before the end
// road), the end road's targets, and the claim on the result panel.
struct MoneySplit {
    float coins = 0;
    float targets = 0;
    float claim = 0;
};

// The squad's fire rate, fire range and power (run values with the upgrades) as the runner
// arrived at the end road; all 0 when it never got there.
struct SquadOnArrival {
    bool arrived = false;
    float fireRate = 0;
    float fireRange = 0;
    float power = 0;
};

struct LevelResult {
    int level = 0;
    bool won = false;
    float distance = 0;           // how far the runner got along z from where the run started
    float moneyEarned = 0;        // in the run and at the claim, after the income multiplier
    double seconds = 0;           // simulated seconds from the run's start to its end
    TrackCounts track{};          // what the runner met on the track
    int boughtBeforeEnd = 0;      // of track.upgradesBought, those bought before the level ended
    bool ended = true;            // false for the level still being played when the run stopped
    int endRoadSegment = 0;       // multiplier number of the last end-road segment reached
    float multiplierClaimed = 0;  // the arrow's zone at the claim; 0 without a claim
    std::string levelTemplate{};  // the name of the track template the level number chose
    MoneySplit money{};
    SquadOnArrival squad{};
    float balance = 0;    // the stored money at the level's end, after a claim
    float nextPrice = 0;  // the cheapest upgrade's next price then; 0 when all are maxed
    int worthBuying = 0;  // upgrades then below their highest level that would still add
};

// One entry of the report's "levels".
nlohmann::json LevelResultJson(const LevelResult& result);

class LevelResults {
public:
    explicit LevelResults(const platform::Engine& engine);
    ~LevelResults();
    LevelResults(const LevelResults&) = delete;
    LevelResults& operator=(const LevelResults&) = delete;

    // After each frame: meets a new level scene, and after a level's end follows its screens
    // (the claim, upgrades bought on the result panel) until the next level scene.
    void AfterFrame();
    // The levels that have ended.
    const std::vector<LevelResult>& results() const { return results_; }
    // "levels": one entry per level that ended, and one for the level still being played.
    void WriteTo(RunReport& report) const;

private:
    void MeetLevel(GameManager& game);
    void Unsubscribe();
    void RunStarted(bool started);
    void LevelOver(bool won);
    void Claimed();
    // While the result panel's arrow sweeps: the multiplier it offers.
    void WatchTheArrow();
    // The level being played as it stands now.
    LevelResult Current(bool won) const;
    // The first frame the runner is on the end road: the money so far and the squad.
    void WatchForTheEndRoad();
    // The stored money and the cheapest next price, into the level's entry.
    void NoteTheBalance();

    const platform::Engine& engine_;
    LevelTally tally_;
    EndRoadAims endRoad_;
    std::vector<LevelResult> results_;
    bool levelOver_ = false;  // the current scene's level has ended and has its entry
    bool running_ = false;    // the current scene's run has started
    double runStartTime_ = 0;
    float runStartZ_ = 0;
    SquadOnArrival arrival_{};
    float moneyOnArrival_ = 0;

    platform::Ref<ArrowController> arrow_;  // the result panel's, once the level is over
    float offeredMultiplier_ = 0;

    platform::Ref<GameManager> game_;
    platform::Ref<Reusable::Actions::GameFlowActions> flow_;
    platform::ListenerId completedId_ = 0, failedId_ = 0, startId_ = 0, claimId_ = 0;
};

}  // namespace wingrun
