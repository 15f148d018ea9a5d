// The tally subscribes to the static report hooks, which outlive scenes, so one tally serves a
// whole run of several levels.
#include "app/level_tally.h"

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "offers/reward_controller.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "track/door_type1_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"

namespace wingrun {
namespace {
namespace rs = General::Managers::RewardedScripts;
using OfferPanel = rs::RewardedPanelController;

// The record's counter that a reward of `kind` raises; none for the dual shot, which has none.
std::optional<int> RecordLevel(rs::PopUpPropType kind) {
    // Without a record there is no counter to read, and the result is empty, not 0.
    const rs::RewardedDataManager* record = rs::RewardedDataManager::Instance();
    if (record == nullptr)
        return std::nullopt;
    switch (kind) {
        case rs::PopUpPropType::UpgradeCloudLevel:
            return record->CloudLevelIndex();
        case rs::PopUpPropType::UpgradeGloves:
            return record->GlovesIndex();
        case rs::PopUpPropType::LargerSomethings:
            return record->LargerPoolIndex();
        case rs::PopUpPropType::DualShot:
            return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

// Each handler captures this object, which is why it can't be copied and why every id is kept for
// the destructor. The counts are declared ahead of the ids, so they exist before the first handler
// is added.
LevelTally::LevelTally()
    : door_(DoorType1Controller::onDoorTaken.Add([this] { ++counts_.doorsPassed; })),
      money_(SingleMoneyController::onMoneyPicked.Add([this] { ++counts_.moneyPicked; })),
      runway_(RunwayAirCraft::onJoinedConveyor.Add([this] { ++counts_.runwayAircraftJoined; })),
      flag_(RollFlagAirCraft::onFlagTorn.Add([this] { ++counts_.flagsTorn; })),
      plainFlag_(RollFlag::onFlagCollected.Add([this] { ++counts_.flagsTorn; })),
      upgrade_(IncrementalManager::onUpgradeBought.Add(this, &LevelTally::Bought)),
      offer_(OfferPanel::onOfferShown.Add([this](rs::PopUpPropType kind) {
          // A new offer starts from a blank entry, so the reward, counter or upgrade of an earlier
          // one can't show up under it.
          counts_.offer = {};
          counts_.offer.kind = rs::PopUpPropTypeName(kind);
          // Stands until the declined or rewarded hook replaces it; an offer still open when the
          // counts are read is reported this way.
          counts_.offer.answer = "unanswered";
      })),
      declined_(OfferPanel::onOfferDeclined.Add(
          [this](rs::PopUpPropType) { counts_.offer.answer = "declined"; })),
      rewarded_(rs::RewardController::onOfferRewarded.Add(
          [this](rs::PopUpPropType kind, const std::string& source, int upgradeIndex) {
              // Set again here so that a reward arriving with no offer shown since the last reset
              // still has a kind; the report writes an offer without a kind as null.
              counts_.offer.kind = rs::PopUpPropTypeName(kind);
              counts_.offer.recordLevel = RecordLevel(kind);
              OfferRewarded(source, upgradeIndex);
          })) {}

// The hooks are static and outlive the tally, so a handler left behind would write into a
// destroyed object.
LevelTally::~LevelTally() {
    DoorType1Controller::onDoorTaken.Remove(door_);
    SingleMoneyController::onMoneyPicked.Remove(money_);
    RunwayAirCraft::onJoinedConveyor.Remove(runway_);
    RollFlagAirCraft::onFlagTorn.Remove(flag_);
    RollFlag::onFlagCollected.Remove(plainFlag_);
    IncrementalManager::onUpgradeBought.Remove(upgrade_);
    OfferPanel::onOfferShown.Remove(offer_);
    OfferPanel::onOfferDeclined.Remove(declined_);
    rs::RewardController::onOfferRewarded.Remove(rewarded_);
}

void LevelTally::OfferRewarded(const std::string& source, int upgradeIndex) {
    // Answer and source are stored before the index is checked, so a reward that raised no upgrade
    // is still reported as rewarded.
    counts_.offer.answer = "rewarded";
    counts_.offer.reward = source;
    const IncrementalManager* model = IncrementalManager::instance();
    // An index outside the list, such as -1, names no upgrade: the upgrade's name stays as it was,
    // empty after a newly shown offer.
    if (model == nullptr || upgradeIndex < 0 ||
        upgradeIndex >= static_cast<int>(model->incrementalList.size()))
        return;
    if (const IncrementalItem* item =
            model->incrementalList[static_cast<std::size_t>(upgradeIndex)].Get()) {
        counts_.offer.upgrade = item->_name;
        counts_.offer.upgradeLevel = model->GetLevel(upgradeIndex);
    }
}

void LevelTally::Bought(int index, float level) {
    const IncrementalManager* model = IncrementalManager::instance();
    // The order matters: the model and both bounds are tested before the slot is read, and the
    // last test rejects an empty slot.
    const bool listed = model != nullptr && index >= 0 &&
                        index < static_cast<int>(model->incrementalList.size()) &&
                        model->incrementalList[static_cast<std::size_t>(index)];
    // A purchase that can't be matched to an item is still recorded, under its index: index 7
    // without an item becomes "upgrade 7".
    const std::string name = listed ? model->incrementalList[static_cast<std::size_t>(index)]->_name
                                    : "upgrade " + std::to_string(index);
    // Purchases stay in the order they were made, and an upgrade bought twice has two entries,
    // each with the level it reached.
    counts_.upgradesBought.push_back({name, level});
}

}  // namespace wingrun
