// The tally subscribes to the static report hooks, which outlive scenes, so one tally serves a
// whole run of several levels.
#include "app/level_tally.h"

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "track/door_type1_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"

namespace wingrun {
namespace {
using OfferPanel = General::Managers::RewardedScripts::RewardedPanelController;
}  // namespace

// Counts track events by adding a listener to each static hook and keeping the returned id, which
// the destructor uses to take the listener off again. The listeners write through this object's
// own pointer into counts_, so the tally must stay at one address while subscribed. Both flag
// hooks feed the same counter, while the offer hook overwrites its text, so the last kind shown
// stands until Reset.
LevelTally::LevelTally()
    : door_(DoorType1Controller::onDoorTaken.Add([this] { ++counts_.doorsPassed; })),
      money_(SingleMoneyController::onMoneyPicked.Add([this] { ++counts_.moneyPicked; })),
      runway_(RunwayAirCraft::onJoinedConveyor.Add([this] { ++counts_.runwayAircraftJoined; })),
      flag_(RollFlagAirCraft::onFlagTorn.Add([this] { ++counts_.flagsTorn; })),
      plainFlag_(RollFlag::onFlagCollected.Add([this] { ++counts_.flagsTorn; })),
      upgrade_(IncrementalManager::onUpgradeBought.Add(this, &LevelTally::Bought)),
      offer_(OfferPanel::onOfferShown.Add(
          [this](General::Managers::RewardedScripts::PopUpPropType kind) {
              counts_.offer = General::Managers::RewardedScripts::PopUpPropTypeName(kind);
          })) {}

// Each id goes back to the hook that issued it; a listener left behind would write into a
// destroyed tally.
LevelTally::~LevelTally() {
    DoorType1Controller::onDoorTaken.Remove(door_);
    SingleMoneyController::onMoneyPicked.Remove(money_);
    RunwayAirCraft::onJoinedConveyor.Remove(runway_);
    RollFlagAirCraft::onFlagTorn.Remove(flag_);
    RollFlag::onFlagCollected.Remove(plainFlag_);
    IncrementalManager::onUpgradeBought.Remove(upgrade_);
    OfferPanel::onOfferShown.Remove(offer_);
}

void LevelTally::Bought(int index, float level) {
    const IncrementalManager* model = IncrementalManager::instance();
    // The range test comes before the element access, and an empty slot counts as unlisted. Index
    // 7 in a list of three is therefore recorded as "upgrade 7".
    const bool listed = model != nullptr && index >= 0 &&
                        index < static_cast<int>(model->incrementalList.size()) &&
                        model->incrementalList[static_cast<std::size_t>(index)];
    const std::string name = listed ? model->incrementalList[static_cast<std::size_t>(index)]->_name
                                    : "upgrade " + std::to_string(index);
    // Purchases are appended, not merged: two levels of one upgrade give two entries.
    counts_.upgradesBought.push_back({name, level});
}

}  // namespace wingrun
