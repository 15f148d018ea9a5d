// The autoplay bot of --autoplay: it plays through the engine's scripted pointer the way a
// player does, buying upgrades on the row before the run (the good and the typical player),
// touching to start
// a run once the game scene is ready and then holding the finger down and dragging it to steer
// (a good player towards what the track offers, a typical one the same way with a person's
// delay, errors and misses, a careless one at random). Driven by the frame
// loop before each frame; the level flow reports each level's end to it. Its own results steer
// its play through the levels; the report's "levels" come from the run's LevelResults, as in
// every run, and the bot adds "autoplay".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_setup.h"
#include "app/careless_steering.h"
#include "app/command_line.h"
#include "app/end_road_aims.h"
#include "app/level_results.h"
#include "app/level_tally.h"
#include "app/offer_choice.h"
#include "app/result_screen_play.h"
#include "app/track_aims.h"
#include "app/typical_steering.h"
#include "app/upgrade_shopper.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/headless/scripted_pointer.h"

namespace platform {
class Collider;
class Engine;
}  // namespace platform
namespace Reusable::Actions {
class GameFlowActions;
}
class GameManager;
class MovementController;
class ObstacleController;
class WallObstacle;

namespace wingrun {

class RunReport;

class Autoplay {
public:
    // Plays `levels` levels as `player`, answering offers with `offers`, in the scenario of
    // `setup` (the typical player needs its knobs there), then reports itself finished.
    Autoplay(platform::Engine& engine, int levels, AutoplayPlayer player = AutoplayPlayer::Good,
             OfferAnswer offers = OfferAnswer::Decline, AutoplaySetup setup = {});
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Before each frame: places and moves the finger for the frame about to run.
    void BeforeFrame();
    // A level ended: recorded, and the bot lets go, then plays through the screens after it.
    // The game's level flow calls it through the bot's subscription.
    void LevelEnded(const LevelResult& result);
    // All asked levels have ended and their result screens are through, or the scenario could
    // not be set up.
    bool Finished() const { return levelsLeft_ >= levels_ || !fault_.empty(); }
    // The one line saying why the scenario could not be set up; empty when it was.
    const std::string& fault() const { return fault_; }
    const std::vector<LevelResult>& results() const { return results_; }

    // "autoplay": who played, what was asked and done, and the balance and level counter it
    // left.
    void WriteTo(RunReport& report) const;

private:
    // A wall or barrier of the level, seen through its trigger volume.
    struct Obstacle {
        platform::Ref<platform::Collider> volume;
        platform::Ref<WallObstacle> wall;           // set for a wall
        platform::Ref<ObstacleController> barrier;  // set for a barrier
    };
    // A stretch of the lane in the runner's local x, open or closed.
    struct Span {
        float lo = 0, hi = 0;
    };
    // What an obstacle ahead closes, how far ahead its front is, and whether it is a wall.
    struct Closed {
        Span span;
        float distance = 0;
        bool wall = false;
    };

    // The level scene's manager once it has started (its touch listener is registered), else
    // null: a touch before that is lost.
    GameManager* ReadyGame() const;
    // A new level scene: subscribes to its level flow and notes its walls and barriers.
    void MeetLevel(GameManager& game);
    void Unsubscribe();
    void OnLevelOver(bool won);
    // The level being played as it stands now.
    LevelResult CurrentLevel(bool won) const;

    // On the screens after a level: true while they still need the finger.
    bool PlayResultScreens(double now);
    void LeaveResultScreens();
    // How this player goes through the result panel of the level that just ended.
    ScreenPlan PlanScreens();
    // How the typical player shops on a row.
    ShoppingStyle TypicalShopping() const;
    // Once, when the upgrade model is first there: the scenario's upgrade levels.
    void WriteScenarioUpgrades();
    // Before the run, the good player buys on the upgrade row: true while it does.
    bool ShopBeforeRun(double now);
    void Press();
    void Steer(const MovementController& movement);
    void SteerCarelessly(const MovementController& movement);
    // Where the runner should be across the lane (local x) this frame.
    float SteerTarget(const MovementController& movement);
    // The weave between the lane limits at the run's time.
    float WeaveTarget(float lo, float hi) const;
    // Fills ahead_ with the obstacles close in front of the runner.
    void NoteObstaclesAhead(const MovementController& movement) const;
    // The open stretch to head for when only the first `counted` obstacles of ahead_ count;
    // false when they close the whole lane.
    bool BestGap(const MovementController& movement, std::size_t counted, Span& out) const;

    platform::Engine& engine_;
    platform::ScriptedPointer pointer_;
    int levels_;
    AutoplayPlayer player_;
    AutoplaySetup setup_;
    std::optional<TypicalSteering> typical_;  // for the typical player
    bool upgradesWritten_ = false;
    std::string fault_;
    std::vector<LevelResult> results_;
    int levelsLeft_ = 0;  // levels whose result screens the bot has left
    LevelTally tally_;
    TrackAims aims_;
    EndRoadAims endRoad_;
    ResultScreenPlay screens_;
    OfferChoice offers_;
    UpgradeShopper shopper_;  // on the row before the run
    CarelessSteering careless_;
    bool onResultScreens_ = false;

    platform::Ref<GameManager> game_;
    platform::Ref<Reusable::Actions::GameFlowActions> flow_;
    platform::ListenerId completedId_ = 0, failedId_ = 0;
    std::vector<Obstacle> obstacles_;
    // Scratch of the steering, kept between frames to spare allocations.
    mutable std::vector<Closed> ahead_;
    mutable std::vector<Span> blocked_;

    double holdOffUntil_ = 0;  // unscaled time before which the finger stays up
    double pressedAt_ = 0;     // unscaled time of the last press
    double runStartTime_ = 0;  // game time of the press that started the run
    float runStartZ_ = 0;      // where the runner stood then
};

}  // namespace wingrun
