// The tally subscribes to the static report hooks, which outlive scenes, so one tally serves a
// whole run of several levels.
#include "app/level_tally.h"

#include "track/door_type1_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"

namespace wingrun {

LevelTally::LevelTally()
    : door_(DoorType1Controller::onDoorTaken.Add([this] { ++counts_.doorsPassed; })),
      money_(SingleMoneyController::onMoneyPicked.Add([this] { ++counts_.moneyPicked; })),
      runway_(RunwayAirCraft::onJoinedConveyor.Add([this] { ++counts_.runwayAircraftJoined; })),
      flag_(RollFlagAirCraft::onFlagTorn.Add([this] { ++counts_.flagsTorn; })),
      plainFlag_(RollFlag::onFlagCollected.Add([this] { ++counts_.flagsTorn; })) {}

LevelTally::~LevelTally() {
    DoorType1Controller::onDoorTaken.Remove(door_);
    SingleMoneyController::onMoneyPicked.Remove(money_);
    RunwayAirCraft::onJoinedConveyor.Remove(runway_);
    RollFlagAirCraft::onFlagTorn.Remove(flag_);
    RollFlag::onFlagCollected.Remove(plainFlag_);
}

}  // namespace wingrun
